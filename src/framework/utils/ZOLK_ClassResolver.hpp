#pragma once
#include "framework/utils/ZOLK_ClassReference.hpp"

#include <any>
#include <map>
#include <string>
#include <vector>

// A registry of classes by text id, so that code can make an object from an id (the sound bank makes
// its sounds so). Unlike the rest of the framework it raises errors (std::runtime_error), which reach
// the caller.
class ZOLK_ClassResolver {
public:
    // True when stored: the id was free, or overwrite is set. An empty class is never stored.
    static bool registerClass(const ZOLK_ClassReference& cls, const std::string& id, bool overwrite = false);
    // Each value must hold a ZOLK_ClassReference; the first that does not raises an error (the ones
    // before it stay registered). Returns the ids refused because they were taken.
    static std::vector<std::string> registerClasses(const std::map<std::string, std::any>& classes,
                                                    bool overwrite = false);
    // An unregistered id raises an error when strict, and yields an empty class otherwise.
    static ZOLK_ClassReference getClass(const std::string& id, bool strict = true);
    static bool classExists(const std::string& id);
};
