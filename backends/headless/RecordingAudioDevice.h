#pragma once
// The headless sound output: every voice started, stopped, paused, resumed or changed is
// written down, so tests can check what a player would have heard. Voices run on the
// backend's clock (a frame's time times the pitch) and end when their clip has played out.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

struct AudioRecord {
  enum class Kind { Start, Stop, Pause, Resume, Volume, Pitch };
  Kind kind = Kind::Start;
  VoiceId voice = 0;
  std::string clip;
  std::string source;
  std::string group;
  float volume = 0;
  float pitch = 0;
  bool loop = false;
  bool oneShot = false;
};

class RecordingAudioDevice final : public AudioDevice {
 public:
  // Voices slower than this are not started (they would never be heard).
  static constexpr float MIN_AUDIBLE_PITCH = 0.01f;

  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsAlive(VoiceId voice) override { return voices_.count(voice) != 0; }
  bool IsPaused(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;

  // Plays every unpaused voice on by `seconds`.
  void Advance(double seconds);

  const std::vector<AudioRecord>& records() const { return records_; }
  // The voices started, in order (plays and one-shots).
  std::vector<AudioRecord> Starts() const;
  void Clear() { records_.clear(); }
  int liveVoices() const { return static_cast<int>(voices_.size()); }
  // Stops recording (the voices still run); a benchmark's steady state.
  void setRecording(bool recording) { recording_ = recording; }

 private:
  struct Voice {
    double length = 0;
    double position = 0;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };
  void Note(AudioRecord::Kind kind, VoiceId voice);

  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<AudioRecord> records_;
  VoiceId nextVoice_ = 1;
  bool recording_ = true;
};

}  // namespace eng
