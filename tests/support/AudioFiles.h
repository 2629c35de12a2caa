#pragma once
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    explicit TempFolder(const std::string& tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

// Writes interleaved float samples to a sound file with libsndfile; format is a full libsndfile
// format (SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_OGG | SF_FORMAT_VORBIS...). True on success.
bool WriteSoundFile(const std::string& path, const std::vector<float>& samples, int channels,
                    int frequency, int format);

// frames × channels samples of a sine of `hz` at `amplitude`; channel c is shifted by c quarter
// turns so that channels differ.
std::vector<float> Sine(int frames, int channels, int frequency, double hz, float amplitude);

}  // namespace testing_support
