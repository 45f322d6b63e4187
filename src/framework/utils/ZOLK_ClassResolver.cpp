/*
 * Keeps one shared map from text ids to class values and hands the classes back on request. The
 * methods all work on the map that registry() fetches from ZOLK_Singleton, so an id stored by one
 * caller is seen by the next. Registering several classes passes each through registerClass, which
 * alone decides whether a taken id is refused or replaced.
 */
#include "framework/utils/ZOLK_ClassResolver.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

#include <stdexcept>

namespace {

struct Registered {
    std::map<std::string, ZOLK_ClassReference> classes;
};
std::map<std::string, ZOLK_ClassReference>& registry() { return ZOLK_Singleton::registry<Registered>().classes; }

// Matches exact stored types, since any_cast does not convert: a float or a long ends as
// "[object]".
std::string textForm(const std::any& value) {
    if (!value.has_value()) return "null";
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* s = std::any_cast<const char*>(&value)) return *s ? *s : "null";
    if (const auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (const auto* d = std::any_cast<double>(&value)) return std::to_string(*d);
    if (const auto* b = std::any_cast<bool>(&value)) return *b ? "true" : "false";
    return "[object]";
}

} // namespace

bool ZOLK_ClassResolver::registerClass(const ZOLK_ClassReference& cls, const std::string& id, bool overwrite) {
    if (!cls) return false;
    auto& r = registry();
    auto at = r.find(id);
    if (at != r.end() && !overwrite) return false;
    r.insert_or_assign(id, cls);
    return true;
}

std::vector<std::string> ZOLK_ClassResolver::registerClasses(const std::map<std::string, std::any>& classes,
                                                             bool overwrite) {
    std::vector<std::string> refused;
    for (const auto& [id, value] : classes) {
        const auto* cls = std::any_cast<ZOLK_ClassReference>(&value);
        // The value must hold the ZOLK_ClassReference wrapper itself, as any_cast would not match
        // a bare ZOLK_Class. The map is walked in id order, so ids sorting before the bad one are
        // already stored.
        if (!cls || !*cls)
            throw std::runtime_error("parameter " + textForm(value) + " for id \"" + id + "\" is not a class");
        // Empty classes were ruled out above, so false here means the id was taken.
        if (!registerClass(*cls, id, overwrite)) refused.push_back(id);
    }
    return refused;
}

ZOLK_ClassReference ZOLK_ClassResolver::getClass(const std::string& id, bool strict) {
    auto& r = registry();
    auto at = r.find(id);
    if (at != r.end()) return at->second;
    if (strict) throw std::runtime_error("no class registered for id \"" + id + "\"");
    return {};
}

bool ZOLK_ClassResolver::classExists(const std::string& id) { return registry().count(id) != 0; }
