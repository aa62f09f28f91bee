#pragma once
// A named bus that sources play into. Its volume scales every voice started through it.
#include <memory>
#include <string>

namespace eng {

struct AudioMixerGroup {
  std::string name;
  float volume = 1;
};

using MixerGroupRef = std::shared_ptr<AudioMixerGroup>;

}  // namespace eng
