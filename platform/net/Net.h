// Internet sessions: FTP logins with listings, transfers and remote management, and HTTP GETs.
#pragma once

#include "net/FtpListing.h"
#include "net/FtpSession.h"
#include "net/HttpSession.h"
