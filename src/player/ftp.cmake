# The firmware download client: the FTP client, the HTTP version reader and their windows.
morvel_add_library(player_ftp
  SOURCES
    VeskFtp.cpp
    VeskFtpNames.cpp
    VeskFtpProgress.cpp
    VeskFtpRemote.cpp
    VeskFtpTransfers.cpp
    VeskHttp.cpp
    DownloadDialog.cpp
    EventWnd.cpp
    HttpDownload.cpp
  LIBS platform
)
target_include_directories(player_ftp PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_ftp_tests THREADS
  SOURCES
    tests/VeskFtpPathTest.cpp
    tests/VeskFtpTransferTest.cpp
    tests/VeskFtpRemoteTest.cpp
    tests/VeskHttpTest.cpp
  LIBS player_ftp platform_testing platform_testing_peers
)

morvel_add_benchmark(player_ftp_benchmark
  SOURCES benchmarks/VeskFtpBenchmark.cpp
  LIBS player_ftp platform_testing_peers
)

morvel_add_test(player_download_windows_tests
  SOURCES tests/DownloadWindowsTest.cpp
  LIBS player_ftp morvel_resources platform_testing
)

# The settings dialog's firmware tools, over the client and the zip extraction.
morvel_add_library(player_firmware
  SOURCES FirmwareTools.cpp
  LIBS player_ftp player_filemanage
)

morvel_add_test(player_firmware_tests
  SOURCES tests/FirmwareToolsTest.cpp
  LIBS player_firmware platform_testing platform_testing_peers PkgConfig::MINIZIP
)

# Runs on an Xvfb server of its own; skips when Xvfb or xdotool is missing.
morvel_add_test(player_download_windows_screen_tests
  SOURCES tests/DownloadWindowsScreenTest.cpp
  LIBS player_ftp morvel_resources platform_gtk platform_testing_screen
)
set_tests_properties(player_download_windows_screen_tests PROPERTIES TIMEOUT 120)
