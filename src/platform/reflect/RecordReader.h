#pragma once
#include <functional>
#include <memory>

#include "platform/reflect/Node.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Registry.h"

namespace sorvi::reflect {

// Reads an asset whose data is a record registered with Registry::Record<T>: the reader to give
// Registry::AssetKind<T>. A record with any problem is refused (null).
template <class T>
std::function<std::shared_ptr<T>(const Node&, ReadContext&)> RecordReader() {
    return [](const Node& data, ReadContext& ctx) -> std::shared_ptr<T> {
        const size_t before = ctx.ErrorCount();
        auto asset = std::make_shared<T>();
        ctx.GetRegistry().KindOf<T>().Read(data, asset.get(), ctx, {});
        return ctx.ErrorCount() == before ? asset : nullptr;
    };
}

}  // namespace sorvi::reflect
