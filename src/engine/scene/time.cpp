#include "engine/scene/time.h"

namespace eng {
Time::State Time::s_;
}
