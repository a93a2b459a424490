// LevelItemController: one level button of the level menu: name, up to three stars, or a lock.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/IItemMenuId.h"

#include <optional>
#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

struct SimpleLevel;

/// Kept current by the scenes manager's notices under its level's id. A locked level hides the
/// name text when it sits on a child of the row.
class LevelItemController : public eng::Component, public IItemMenuId, public IObserver {
public:
    static constexpr const char* kLockedMessage = "Complete the previous level first";

    eng::Ref<eng::Text> m_levelText;
    eng::Ref<eng::GameObject> m_levelScoreParent;
    eng::Ref<eng::GameObject> m_levelGoldStar1;
    eng::Ref<eng::GameObject> m_levelGoldStar2;
    eng::Ref<eng::GameObject> m_levelGoldStar3;
    eng::Ref<eng::GameObject> m_levelLocked;

    /// OnClick becomes the click listener of the button on this object.
    void start() override;
    /// Drops the observer registration while the scenes manager is still there.
    void onDestroy() override;

    /// Shows level id_p and hears its changes.
    void setId(int id_p) override;
    /// The level changed (unlocked, scored, reset): show it again.
    void UpdateFromChange(const std::optional<std::string>& arg) override;
    void OnClick();
    /// An unlocked level loads; a locked one explains why in the OK box.
    void UseObject();

    /// The level shown, looked up in the registry each time rather than kept, since the
    /// registry's records may go before the row; nullptr before setId or without a registry.
    SimpleLevel* level() const;

    static void describe(eng::TypeInfo<LevelItemController>& t);

private:
    void refreshDisplay();
    void registerAs(const std::string& key);
    void unregister();

    bool hasLevel_ = false;
    int levelId_ = 0;
    std::string observerKey_;
};

}  // namespace fm
