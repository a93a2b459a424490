// Assets: named clips, sprites, meshes, materials and controllers, loaded on demand and cached.
#pragma once

#include "engine/scene/field_ops.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class World;

/// Each backend registers a loader per kind ("clip", "sprite", "material", ...).
class Assets {
public:
    using Loader =
        std::function<std::shared_ptr<void>(const std::string& name, std::string& error)>;
    explicit Assets(World& world) : world_(world) {}

    void registerKind(const std::string& kind, Loader loader);
    bool hasKind(const std::string& kind) const { return loaders_.count(kind) != 0; }
    /// The cached or freshly loaded asset, or nullptr with `error` set.
    std::shared_ptr<void> load(const std::string& kind, const std::string& name,
                               std::string& error);
    template <class T>
    std::shared_ptr<T> load(const std::string& name, std::string& error) {
        return std::static_pointer_cast<T>(load(T::kAssetKind, name, error));
    }
    World& world() const { return world_; }

private:
    World& world_;
    std::map<std::string, Loader> loaders_;
    std::map<std::string, std::shared_ptr<void>> cache_;  // "kind:name"
};

/// A scene field naming an asset of type T (T::kAssetKind names its kind).
template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<T> asset;
    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }

    static const FieldOps& fieldOps();
};

namespace fieldio {
/// Reads an asset name and loads it through the World's assets; errors go to ctx.
std::shared_ptr<void> readAsset(const Json& j, LoadContext& ctx, const char* kind,
                                std::string& name);
}  // namespace fieldio

template <class T>
const FieldOps& AssetRef<T>::fieldOps() {
    class Ops final : public FieldOps {
        void read(void* v, const Json& j, LoadContext& ctx) const override {
            auto& r = *static_cast<AssetRef<T>*>(v);
            r.asset =
                std::static_pointer_cast<T>(fieldio::readAsset(j, ctx, T::kAssetKind, r.name));
        }
        void copy(void* dst, const void* src, CloneContext&) const override {
            *static_cast<AssetRef<T>*>(dst) = *static_cast<const AssetRef<T>*>(src);
        }
    };
    static const Ops ops;
    return ops;
}

}  // namespace eng
