#pragma once
// Key and effect sounds: plays a WAV file without waiting, through the ALSA player `aplay`.
// Where the player or a sound device is missing, nothing is played and nothing is said.
#include <QString>

namespace platform {

class Sound {
public:
    // Starts playing `file` and returns at once; a sound still playing stops first, as one
    // asynchronous sound replaces another. True when a player was started; false (silently)
    // for an empty name, a missing file, or no way to play sound.
    static bool Play(const QString& file);
    // Stops the sound that is playing, if any.
    static void Stop();
    // A player program and a sound output are both there.
    static bool Available();
};

}  // namespace platform
