// RailTrackChecks: the --check-data checks of mine-cart tracks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
}

namespace fm {

/// The rail piece a volume name looks meant as, read loosely (any case, spaces, '_' and '-'
/// ignored): a kind's exact name, both curve names for a curve without its side, or "" when it
/// does not look like a rail piece at all.
std::string intendedRailPiece(std::string_view volumeName);

/// Reports every trigger volume under `root` whose name looks like a rail piece but that the
/// cart would read as another kind, or as none (a near miss such as "RailCurveright").
void checkRailTrack(const eng::GameObject& root, const std::string& where,
                    std::vector<std::string>& problems);

}  // namespace fm
