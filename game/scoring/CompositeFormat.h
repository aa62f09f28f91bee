#pragma once
// Fills a composite format such as "{0:D2}:{1:D2}" or "x{0}" with whole numbers: "{n}" is
// the n-th number, "{n:Dk}" the n-th number padded with zeros to k digits (a minus sign in
// front of negative numbers), "{{" and "}}" are plain braces. A placeholder that cannot be
// filled (a bad index, an unknown format) is written as it stands, with a warning naming
// the format.
#include <initializer_list>
#include <string>
#include <string_view>

namespace VelkGames::MatchGame::UI {

std::string CompositeFormat(std::string_view format, std::initializer_list<long long> numbers);

}  // namespace VelkGames::MatchGame::UI
