// IItemMenuId: a list row that is told which record it shows.
#pragma once

namespace fm {

class IItemMenuId {
public:
    virtual ~IItemMenuId() = default;
    virtual void setId(int id_p) = 0;
};

}  // namespace fm
