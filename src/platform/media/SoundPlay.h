#pragma once
// Short sounds of the program, played from memory: PCM WAV bytes straight to the sound server
// (PulseAudio's simple API), and the sound resources built into the program. A sound is not worth
// an error box: without a sound server nothing is heard and nothing is said. Under the simulated
// media engine nothing is played either; the engine keeps what would have been heard, for tests.
#include <string>

// Plays 8- or 16-bit PCM WAV bytes. With wait the call returns once the sound has been heard to
// its end; without it the sound plays on its own. False when the bytes are no PCM WAV or the
// sound server cannot be reached; the null audio output (ORVA_AUDIO_OUT=null) counts as played.
bool PlayWaveSound(const std::string& wavBytes, bool wait);

// The bytes of a sound resource by its name ("ding_wav"); false when the program has none.
bool LoadSoundResource(const std::string& name, std::string& bytes);

// A pure tone of that frequency (Hz) for that long (ms), as the system's Beep: the call returns
// once the tone's time has passed, heard or not (without a sound server it is silent).
bool Beep(unsigned frequency, unsigned duration);
// The WAV bytes of that tone (16-bit mono PCM).
std::string ToneWave(unsigned frequency, unsigned duration);
