#pragma once
// Base of the typed views of instrument classes: pages call members through
// these, never through an implementation, so a recording double can stand in.

#include "platform/dispatch.h"

namespace controls {

using kvs::DispId;
using kvs::Variant;

class InstrumentRef {
public:
    explicit InstrumentRef(kvs::Dispatch& d) : d_(&d) {}
    kvs::Dispatch& dispatch() const { return *d_; }

protected:
    Variant get(DispId id) const { return d_->getProperty(id); }
    void put(DispId id, const Variant& v) const { d_->putProperty(id, v); }
    Variant call(DispId id, const std::vector<Variant>& args = {}) const { return d_->callMethod(id, args); }

private:
    kvs::Dispatch* d_;
};

}  // namespace controls
