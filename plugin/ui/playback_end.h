// Whether the playback device has played its sound to the end.
#pragma once

// True when the device says it has stopped (or lost its stream, or is not there at all), or
// when its position in milliseconds has reached the sound's length. Whole seconds would not
// do: they meet a second before a sound's end, and at once for a sound under a second.
bool playerReachedEnd();
