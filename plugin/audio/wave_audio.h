// The plug-in's whole contact with sound: one playback device for the player panel and one
// recording device for the record dialog, driven through the multimedia control interface,
// and the names of the temporary WAV files that carry sound between dialogs, commands and
// drawings. Every operation returns true exactly when its MCI command succeeded.
#pragma once

#include "os/mmsystem.h"
#include "os/wintypes.h"

// Module-wide device state. The ids are kept after a close until the next successful open;
// the last errors hold the result of each device's last command (0: success).
extern MCIDEVICEID playerDeviceId;
extern MCIERROR playerLastError;
extern MCIDEVICEID recorderDeviceId;
extern MCIERROR recorderLastError;

// Writes the name of a fresh file "QZT<hex>.TMP" in the user's temporary folder into path (a
// buffer of at least MAX_PATH units) and creates the file, empty, exclusively and readable by
// the user alone. False when no name could be made: path is then empty and GetLastError says
// why (the folder is missing or unwritable, every name is taken, the name would be too long).
bool makeTempAudioPath(WCHAR* path);

// Opens a WAV file on a new playback device. A path that does not exist fails before any
// command is sent. A successful open closes the device the kept id named, if still open.
bool playerOpen(const WCHAR* path);
bool playerPlay();  // from the current position to the end; returns at once
bool playerPause();
bool playerResume();
bool playerStop();
bool playerClose();
// Whole seconds (milliseconds / 1000, truncated); written on every call.
bool playerLengthSeconds(int& seconds);
bool playerPositionSeconds(int& seconds);

// Opens a new, empty waveform on a recording device; like playerOpen, a successful open
// closes the device the kept id named, if still open.
bool recorderOpen();
// Sets 16-bit mono PCM at 8000 samples per second (a refused format leaves the device's
// default) and starts recording; returns at once with the result of the record command.
bool recorderStart();
bool recorderStop();
bool recorderSave(const WCHAR* path);
bool recorderLengthSeconds(int& seconds);
// Whether the device is still recording: a sound server that went away ends a recording
// without being told to.
bool recorderIsRecording(bool& recording);
bool recorderClose();
