// ObjectsManager: the base of held-object managers, and the enumerations that name objects.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class ObjectsManager : public eng::Component {
public:
    // One flat numbering across keys, arrows and weapons. The values are implicit, so inserting a
    // name shifts those after it: Key1 is 0, ArrowWeak 9, BowBeginner 13 and ShieldMaster 28.
    enum class ObjectList {
        Key1,
        Key2,
        Key3,
        Key4,
        Key5,
        Key6,
        Key7,
        Key8,
        Key9,
        ArrowWeak,
        ArrowMedium,
        ArrowStrong,
        ArrowMaster,
        BowBeginner,
        BowIntermediate,
        BowAdvance,
        BowMaster,
        KnifeBeginner,
        KnifeIntermediate,
        KnifeAdvance,
        KnifeMaster,
        SwordBeginner,
        SwordIntermediate,
        SwordAdvance,
        SwordMaster,
        ShieldBeginner,
        ShieldIntermediate,
        ShieldAdvanced,
        ShieldMaster
    };
    enum class KeysList { Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9 };
    // Numbered from 0 on its own: ArrowWeak is 0 here but 9 in ObjectList, so a plain cast between
    // the two picks the wrong object.
    enum class ArrowsList { ArrowWeak, ArrowMedium, ArrowStrong, ArrowMaster };
    enum class BowsList { BowBeginner, BowIntermediate, BowAdvance, BowMaster };
    enum class GeneralObjectTypeList { Nothing, Key, Potion, Arrow, Bow, Sword, Knife, CrossBow };
    // Key is 5 here but 1 in GeneralObjectTypeList, so convert between them by name, not by value.
    // describe() repeats these names in this order.
    enum class ObjectTypeList { Item, Weapon, Quiver, Arrow, Shield, Key, Coin };
    enum class ObjectItemList { Potion };
    enum class ObjectWeaponList { Bow, Sword, Shield, Torch, Punch };
    enum class ObjectAmoList { Arrow };
    enum class ObjectLevelList { Beginner, Medium, Advance, Master };

    ObjectTypeList objectType = ObjectTypeList::Item;
    bool playerRightHanded = true;

    static void describe(eng::TypeInfo<ObjectsManager>& t);
};

}  // namespace fm
