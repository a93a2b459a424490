/*
 * Looks for trigger volumes whose names resemble rail pieces but that the cart would take for
 * something else. The walk over the tree passes each object with a trigger collider to
 * checkVolume, which compares two readings of its name: the loose one of intendedRailPiece and the
 * cart's own, MineCartManager::pieceKind. Where they differ, a line naming the object, the cart's
 * reading and the wanted name is appended to the caller's list.
 */
#include "adventure/cart/RailTrackChecks.h"

#include "adventure/cart/MineCartManager.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

#include <cctype>

namespace fm {

namespace {
using Piece = MineCartManager::RAIL_PIECE;

// What a curve without its side is meant as: one of the two, never a straight rail.
constexpr const char* kEitherCurve = "RailCurveRight\" or \"RailCurveLeft";

// Folding the name lets one prefix test cover many spellings: "Rail_Curve-right" becomes
// "railcurveright".
std::string loose(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '_' && c != '-')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

const char* kindName(Piece kind) {
    switch (kind) {
        case Piece::STRAIGHT:
            return "a straight rail";
        case Piece::STOP:
            return "the end of the track";
        case Piece::CURVE_RIGHT:
            return "a right curve";
        case Piece::CURVE_LEFT:
            return "a left curve";
        case Piece::NONE:
            break;
    }
    return "no rail piece";
}

bool hasTrigger(const eng::GameObject& go) {
    for (const eng::Collider* c : go.getComponents<eng::Collider>())
        if (c->isTrigger()) return true;
    return false;
}

void checkVolume(const eng::GameObject& go, const std::string& where,
                 std::vector<std::string>& problems) {
    const std::string meant = intendedRailPiece(go.name());
    if (meant.empty()) return;
    const Piece read = MineCartManager::pieceKind(go.name());
    // Both names go through pieceKind, so the cart's own rule decides what matches. A curve
    // without a side is reported whatever the cart reads, since no single kind can be meant.
    if (meant != kEitherCurve && read == MineCartManager::pieceKind(meant)) return;
    problems.push_back(where + ": " + go.path() + ": rail volume \"" + go.name() +
                       "\" is read by the cart as " + kindName(read) + "; name it \"" + meant +
                       "\" (the kinds are Rail, RailStop, RailCurveRight and RailCurveLeft, "
                       "matched exactly)");
}
}  // namespace

std::string intendedRailPiece(std::string_view volumeName) {
    const std::string name = loose(volumeName);
    // Order matters from here down: the bare "rail" prefix also fits the stop and curve names, so
    // the longer prefixes are tried first and "Rail" is what remains. "rail curve 2" folds to
    // "railcurve2", has no side and gets both curve names.
    if (!startsWith(name, "rail")) return "";
    if (startsWith(name, "railstop")) return "RailStop";
    if (startsWith(name, "railcurveright") || startsWith(name, "railright"))
        return "RailCurveRight";
    if (startsWith(name, "railcurveleft") || startsWith(name, "railleft")) return "RailCurveLeft";
    if (startsWith(name, "railcurve")) return kEitherCurve;
    return "Rail";
}

void checkRailTrack(const eng::GameObject& root, const std::string& where,
                    std::vector<std::string>& problems) {
    root.visit(true, [&](const eng::GameObject& go) {
        if (hasTrigger(go)) checkVolume(go, where, problems);
        return true;
    });
}

}  // namespace fm
