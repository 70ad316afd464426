#pragma once
// A disk that fails on demand under every database opened while it lives (SQLite's default file
// system for that time), for tests of what storage does when the machine fails it before or while a
// database is open. A single database's disk is broken with Database::SetDiskFault instead.
#include "platform/storage/FaultableDisk.h"

namespace sorvi::testing {

class FaultyDisk {
public:
    using Fault = storage::DiskFault;

    void Set(Fault fault) { mDisk.Set(fault); }

private:
    storage::FaultableDisk mDisk{storage::FaultableDisk::Scope::ProcessDefault};
};

}  // namespace sorvi::testing
