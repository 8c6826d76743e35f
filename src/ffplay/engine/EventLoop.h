// The engine's event-loop thread body.
#pragma once

void event_loop_thread();
void event_loop();
// Drops what a stopped loop left queued; those events refer to channels gone by the next start.
void drain_engine_events();
