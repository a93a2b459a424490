// Sequencer: turns voices of written notes (tempo, note names, beats) into synth layers,
// through a few instrument presets built from the synth's plain layers.
#pragma once

#include "engine/audio/synth.h"

#include <string_view>
#include <vector>

namespace eng {

/// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb2"; 0 when it is not one.
float noteHz(std::string_view name);

/// The instruments a voice may name, and the layers one note of it is made of.
enum class Instrument { Pluck, Pad, Flute, Horn, Bass, Bell, Drum, Kick, Snare, Hat };
/// Appends the layers of one note (`hz` is ignored by the unpitched kick, snare and hat)
/// starting `at` seconds in, held for `held` seconds, at `gain`.
void instrumentNote(Instrument instrument, float hz, float at, float held, float gain,
                    std::vector<SynthLayer>& out);

/// Reads "voices": [{"instrument", "notes", "gain", "at", "repeat"}] at `tempo` beats per
/// minute into `out`. "notes" is a string of tokens PITCH:BEATS (":BEATS" may be left out for
/// one beat), PITCH being a note name, a chord of names joined by '+', "r" for a rest or "x"
/// for a hit of an unpitched instrument. "at" (beats) delays the voice; "repeat" plays its
/// notes that many times in a row. `end` becomes the latest end of a voice, in seconds.
/// False with the problem recorded in `ctx`.
bool readVoices(ReadContext& ctx, const Json& voices, float tempo, std::vector<SynthLayer>& out,
                float& end);

}  // namespace eng
