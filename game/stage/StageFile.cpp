/*
 * Turns the JSON text of a backdrop into a StageDescription, or logs one error and gives nothing.
 * Load fetches the text and hands it to Parse, which lets ReadRoot walk the fields and fill a
 * description that starts out with its defaults. The small readers throw Malformed with the dotted
 * path of the bad field, and Parse alone catches it, so a half-filled description never gets out.
 * Numbers that are merely out of range are corrected with a warning and reading goes on.
 */
#include "game/stage/StageFile.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "game/songs/SongContent.h"
#include "game/stage/EnvironmentController.h"

namespace Game::StageFile {

namespace {

using engine::JsonReader;
using engine::JsonValue;

// A file that is not a backdrop: the message says which field and why.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives 0 to 15 for a digit of either case and -1 for other characters, which ParseColor takes as
// a refusal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value that is not text and a text that is not a colour get separate messages; the second
// quotes the text so its writer can find it.
engine::Color ReadColor(JsonValue& v, const std::string& field) {
    std::string text;
    if (v.Read(text) != JsonValue::Fit::Ok) throw Malformed(field + " is not a colour text");
    auto c = ParseColor(text);
    if (!c) throw Malformed(field + " \"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    return *c;
}

float ReadFloat(JsonValue& v, const std::string& field) {
    float f = 0;
    if (v.Read(f) != JsonValue::Fit::Ok) throw Malformed(field + " is not a number");
    return f;
}

int ReadInt(JsonValue& v, const std::string& field) {
    int32_t i = 0;
    if (v.Read(i) != JsonValue::Fit::Ok) throw Malformed(field + " is not a whole number");
    return i;
}

// Passes each element on with its own path, counted from 0, so nested calls build names such as
// "beatScale[1][0]". Whether the value was an array is known only from the walk's result, hence
// the check afterwards.
template <class F>
void EachElement(JsonValue& v, const std::string& field, F&& each) {
    int index = 0;
    const bool isArray = v.ForEachElement([&](JsonValue& e) {
        each(e, field + "[" + std::to_string(index) + "]");
        ++index;
    });
    if (!isArray) throw Malformed(field + " is not an array");
}

// The root is read with an empty `field`, so its keys stand alone ("notes"), while deeper ones are
// joined with a dot ("gridHint.near").
template <class F>
void EachField(JsonValue& v, const std::string& field, F&& each) {
    const bool isObject = v.ForEachField([&](std::string_view key, JsonValue& value) {
        each(key, value, field.empty() ? std::string(key) : field + "." + std::string(key));
    });
    if (!isObject) throw Malformed((field.empty() ? "the file" : field) + " is not an object");
}

engine::Vector3 ReadVector3(JsonValue& v, const std::string& field) {
    std::vector<float> xs;
    EachElement(v, field,
                [&](JsonValue& e, const std::string& f) { xs.push_back(ReadFloat(e, f)); });
    // The count is checked after the walk, so a wrong element is reported before a wrong length.
    if (xs.size() != 3) throw Malformed(field + " must hold three numbers");
    return {xs[0], xs[1], xs[2]};
}

// Puts `value` into [lo, hi], saying so when it was outside.
float Clamped(float value, float lo, float hi, const std::string& field, const std::string& file) {
    const float fixed = std::clamp(value, lo, hi);
    // Clamping returns an in-range value unchanged, so exact comparison is enough to tell whether
    // it was moved. A `spectrum.amplify` of 150 becomes 100 with a warning; 100 itself passes
    // silently.
    if (fixed != value) {
        engine::Log::Warning("Stage file " + file + ": " + field + " " + std::to_string(value) +
                             " is outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                             "; using " + std::to_string(fixed));
    }
    return fixed;
}

void ReadStep(JsonValue& v, const std::string& field, StageDescription& d) {
    StageDescription::Step step{};
    // Records that the key was present, because the colour in `step` cannot show whether the file
    // set it. Only `layer` is required; a step without `accent` keeps the value-initialised one.
    bool layer = false;
    EachField(v, field, [&](std::string_view key, JsonValue& value, const std::string& f) {
        if (key == "layer") {
            step.layer = ReadColor(value, f);
            layer = true;
        } else if (key == "accent") {
            step.accent = ReadColor(value, f);
        } else {
            throw Malformed(f + " is not a field of a step");
        }
    });
    if (!layer) throw Malformed(field + " has no layer colour");
    // Reached only by a step that read completely. Steps keep the order of the file.
    d.steps.push_back(step);
}

void ReadRoot(JsonValue& root, const std::string& file, StageDescription& d) {
    bool hasId = false;
    // Marks the materials the file has coloured; a slot of `noteColors` holds a colour either way,
    // so it cannot tell a missing entry from a given one.
    std::vector<bool> noteSet(EnvironmentController::kMaterialCount, false);
    EachField(root, "", [&](std::string_view key, JsonValue& v, const std::string& f) {
        if (key == "id") {
            if (v.Read(d.id) != JsonValue::Fit::Ok || d.id.empty())
                throw Malformed("id is not a name");
            hasId = true;
        } else if (key == "bloomColor") {
            d.bloomColor = ReadColor(v, f);
        } else if (key == "steps") {
            EachElement(v, f, [&](JsonValue& e, const std::string& ef) { ReadStep(e, ef, d); });
        } else if (key == "notes") {
            EachField(v, f, [&](std::string_view name, JsonValue& c, const std::string& cf) {
                int index = -1;
                for (int i = 0; i < EnvironmentController::kMaterialCount; ++i) {
                    // The position in kMaterialNames is also the slot in `noteColors`, so the two
                    // must keep the same order, and kMaterialCount must not exceed the nine slots
                    // of that array.
                    if (name == EnvironmentController::kMaterialNames[i]) index = i;
                }
                if (index < 0) throw Malformed(cf + " names no note material");
                d.noteColors[static_cast<size_t>(index)] = ReadColor(c, cf);
                noteSet[static_cast<size_t>(index)] = true;
            });
        } else if (key == "gridHint") {
            EachField(v, f, [&](std::string_view k, JsonValue& c, const std::string& cf) {
                if (k == "near") {
                    d.gridHintColorNear = ReadColor(c, cf);
                } else if (k == "far") {
                    d.gridHintColorFar = ReadColor(c, cf);
                } else if (k == "farDistance") {
                    d.hintFarDistance = ReadFloat(c, cf);
                    // The negated test also catches NaN, for which `<= 0` would be false.
                    if (!(d.hintFarDistance > 0)) {
                        engine::Log::Warning("Stage file " + file + ": " + cf + " " +
                                             std::to_string(d.hintFarDistance) +
                                             " must be above 0; using 2");
                        d.hintFarDistance = 2.0f;
                    }
                } else {
                    throw Malformed(cf + " is not a field of the grid hints");
                }
            });
        } else if (key == "fadeShadow") {
            EachField(v, f, [&](std::string_view k, JsonValue& c, const std::string& cf) {
                if (k == "open") {
                    d.fadeShadowOpenColor = ReadColor(c, cf);
                } else if (k == "close") {
                    d.fadeShadowCloseColor = ReadColor(c, cf);
                } else if (k == "max") {
                    d.fadeShadowMax = Clamped(ReadFloat(c, cf), 0.0f, 100.0f, cf, file);
                } else if (k == "openTime") {
                    d.fadeOpenTime = Clamped(ReadFloat(c, cf), 0.0f, 10.0f, cf, file);
                } else if (k == "closeTime") {
                    d.fadeCloseTime = Clamped(ReadFloat(c, cf), 0.0f, 10.0f, cf, file);
                } else {
                    throw Malformed(cf + " is not a field of the fade shadow");
                }
            });
        } else if (key == "capLights") {
            d.capLightColor = ReadColor(v, f);
        } else if (key == "beatScale") {
            // The description starts with three default keys; without clearing them, the file's
            // keys would be added behind the defaults instead of replacing them.
            d.beatScale.clear();
            EachElement(v, f, [&](JsonValue& e, const std::string& ef) {
                std::vector<float> pair;
                EachElement(e, ef, [&](JsonValue& x, const std::string& xf) {
                    pair.push_back(ReadFloat(x, xf));
                });
                // Each key is an array of its own: [0.3, 1.0] becomes the pair (0.3, 1.0), time
                // first.
                if (pair.size() != 2) throw Malformed(ef + " must be [time, scale]");
                d.beatScale.emplace_back(pair[0], pair[1]);
            });
        } else if (key == "spectrum") {
            EachField(v, f, [&](std::string_view k, JsonValue& c, const std::string& cf) {
                if (k == "bars") {
                    EachElement(c, cf, [&](JsonValue& e, const std::string& ef) {
                        std::vector<int> bins;
                        EachElement(e, ef, [&](JsonValue& x, const std::string& xf) {
                            bins.push_back(ReadInt(x, xf));
                        });
                        if (bins.size() != 2)
                            throw Malformed(ef + " must be [first bin, last bin]");
                        // The band goes through ClampSpectrumRange before it is stored, along with
                        // a text naming its place, such as "stage file Stages/x.json,
                        // spectrum.bars[0]".
                        d.spectrumBars.push_back(SceneKitData::ClampSpectrumRange(
                            {bins[0], bins[1]}, "stage file " + file + ", " + ef));
                    });
                } else if (k == "smooth") {
                    // Unlike the other ranges here this one does not begin at 0: a 0 in the file
                    // becomes 0.01.
                    d.spectrumSmooth = Clamped(ReadFloat(c, cf), 0.01f, 1.0f, cf, file);
                } else if (k == "amplify") {
                    d.spectrumAmplify = Clamped(ReadFloat(c, cf), 0.0f, 100.0f, cf, file);
                } else if (k == "line") {
                    d.spectrumLineScale = ReadVector3(c, cf);
                } else {
                    throw Malformed(cf + " is not a field of the spectrum");
                }
            });
        } else {
            // Unknown keys refuse the file, so a misspelt optional field is reported instead of
            // quietly leaving its default in place.
            throw Malformed(f + " is not a field of a backdrop");
        }
    });
    // Keys may come in any order, so what is absent can be judged only after the whole walk. The
    // id and a colour for each note material are the only required parts of the root; the rest
    // falls back to the defaults of StageDescription.
    if (!hasId) throw Malformed("it has no id");
    for (int i = 0; i < EnvironmentController::kMaterialCount; ++i) {
        if (!noteSet[static_cast<size_t>(i)])
            throw Malformed(std::string("notes has no colour for ") +
                            EnvironmentController::kMaterialNames[i]);
    }
}

}  // namespace

// Reads the digits in pairs, each giving 0 to 255 scaled to 0 to 1. "#FF8000" gives 1, 128/255
// (about 0.502) and 0, with the alpha left at 1.
std::optional<engine::Color> ParseColor(std::string_view text) {
    // Settling the length first makes reading text[0] valid for an empty text and leaves only
    // whole pairs after the '#'.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    // `i` is the offset of a pair after the '#': 0, 2, 4 and, with nine characters, 6. Half of it
    // is the channel, so a seven-character text never touches the preset alpha.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]), lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<StageDescription> Parse(std::string_view text, const std::string& file) {
    StageDescription d;
    std::string why;
    try {
        // A false result means the text itself is broken JSON, explained in `why`. Well-formed
        // JSON with wrong content leaves through Malformed instead, which gives the two cases
        // different log lines.
        if (!JsonReader::ReadChecked(
                text, [&](JsonValue& root) { ReadRoot(root, file, d); }, &why)) {
            engine::Log::Error("Stage file " + file + " is not JSON: " + why + "; it is left out");
            return std::nullopt;
        }
    } catch (const Malformed& e) {
        engine::Log::Error("Stage file " + file + " is not a backdrop: " + e.what() +
                           "; it is left out");
        return std::nullopt;
    }
    return d;
}

// `name` comes without folder or extension. The relative path built from it also serves as the
// file name in Parse's messages.
std::optional<StageDescription> Load(const std::string& name) {
    const std::string relative = std::string(kFolder) + "/" + name + ".json";
    auto text = SongContent::FetchText(relative, true);
    if (!text) {
        engine::Log::Error("Stage file " + relative +
                           " is missing or cannot be read; it is left out");
        return std::nullopt;
    }
    return Parse(*text, relative);
}

}  // namespace Game::StageFile
