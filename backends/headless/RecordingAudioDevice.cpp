/*
 * Simulates playback without making sound. Start puts a voice in a table, Advance moves its
 * position on and drops it at the end of its clip, and the calls that change a voice do nothing
 * once it has left the table. The log is kept apart from the live voices, so switching recording
 * off leaves their timing unchanged.
 */
#include "backends/headless/RecordingAudioDevice.h"

#include <cmath>

namespace eng {

VoiceId RecordingAudioDevice::Start(const VoiceRequest& request) {
  // Zero means no voice was started; real ids count up from 1. The sign of the pitch does not
  // matter: -1 starts a voice, 0.005 does not.
  if (!request.clip || std::abs(request.pitch) < MIN_AUDIBLE_PITCH) return 0;
  const VoiceId id = nextVoice_++;
  if (recording_) {
    AudioRecord record;
    record.kind = AudioRecord::Kind::Start;
    record.voice = id;
    record.clip = request.clip->name();
    record.source = request.source ? request.source : "";
    record.group = request.group ? request.group : "";
    record.volume = request.volume;
    record.pitch = request.pitch;
    record.loop = request.loop;
    record.oneShot = request.oneShot;
    records_.push_back(std::move(record));
  }
  Voice voice;
  voice.length = request.clip->length();
  voice.pitch = request.pitch;
  voice.loop = request.loop;
  voices_.emplace(id, voice);
  return id;
}

void RecordingAudioDevice::Note(AudioRecord::Kind kind, VoiceId voice) {
  if (!recording_) return;
  AudioRecord record;
  record.kind = kind;
  record.voice = voice;
  records_.push_back(std::move(record));
}

void RecordingAudioDevice::Stop(VoiceId voice) {
  // A second Stop, or one after the clip has run out, erases nothing and so logs nothing.
  if (voices_.erase(voice)) Note(AudioRecord::Kind::Stop, voice);
}

void RecordingAudioDevice::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  Note(AudioRecord::Kind::Pause, voice);
}

void RecordingAudioDevice::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  Note(AudioRecord::Kind::Resume, voice);
}

bool RecordingAudioDevice::IsPaused(VoiceId voice) {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (!voices_.count(voice)) return;
  Note(AudioRecord::Kind::Volume, voice);
  // With recording on, Note has just appended this call's record, so back() is the one to
  // complete. With it off, back() would be an older record or an empty list.
  if (recording_) records_.back().volume = volume;
}

void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.pitch = pitch;
  Note(AudioRecord::Kind::Pitch, voice);
  if (recording_) records_.back().pitch = pitch;
}

void RecordingAudioDevice::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    // Position counts clip seconds played in either direction: a 2 second clip at pitch -2 ends
    // after 1 second.
    if (!voice.paused) voice.position += seconds * std::abs(voice.pitch);
    // A voice that ends here leaves no Stop record; only a call to Stop writes one.
    if (!voice.loop && voice.position >= voice.length)
      it = voices_.erase(it);
    else
      ++it;
  }
}

std::vector<AudioRecord> RecordingAudioDevice::Starts() const {
  std::vector<AudioRecord> starts;
  for (const AudioRecord& record : records_)
    if (record.kind == AudioRecord::Kind::Start) starts.push_back(record);
  return starts;
}

}  // namespace eng
