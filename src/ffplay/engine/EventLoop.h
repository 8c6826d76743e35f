// The engine's event-loop thread body.
#pragma once

void event_loop_thread();
void event_loop();
