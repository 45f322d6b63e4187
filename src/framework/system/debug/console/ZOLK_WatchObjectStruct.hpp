#pragma once
#include "framework/system/debug/console/IWatchable.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One watch: the watched object, held weakly (the console never keeps it alive), its name and the
// properties to show, fixed once made.
class ZOLK_WatchObjectStruct {
public:
    ZOLK_WatchObjectStruct(const std::shared_ptr<IWatchable>& toWatch, std::string id, std::vector<std::string> vars)
        : toWatch_(toWatch), id_(std::move(id)), vars_(std::move(vars)) {}

    // Null once the object is gone.
    std::shared_ptr<IWatchable> toWatch() const { return toWatch_.lock(); }
    const std::string& id() const { return id_; }
    const std::vector<std::string>& vars() const { return vars_; }
    // Whether this watch is of that object (also after the object is gone).
    bool watches(const std::shared_ptr<IWatchable>& object) const {
        return !toWatch_.owner_before(object) && !object.owner_before(toWatch_);
    }

private:
    std::weak_ptr<IWatchable> toWatch_;
    std::string id_;
    std::vector<std::string> vars_;
};

using ZOLK_WatchObjectStructPtr = std::shared_ptr<const ZOLK_WatchObjectStruct>;
