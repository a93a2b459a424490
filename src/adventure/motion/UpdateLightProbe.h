// UpdateLightProbe: asks the renderer to rebuild its light-probe data when its scene starts.
#pragma once

#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Our renderer lights with its ambient colour and keeps no probes, so the rebuild it accepts
/// changes nothing; the request is kept so scenes that carry it behave the same everywhere.
class UpdateLightProbe : public eng::Component {
public:
    void start() override;

    static void describe(eng::TypeInfo<UpdateLightProbe>& t);
};

}  // namespace fm
