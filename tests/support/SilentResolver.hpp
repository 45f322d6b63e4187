#pragma once
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// Runs `body` in a forked child whose host name lookups go to a resolver on 127.0.0.1 that takes the
// queries and never answers: the child gets mount and network namespaces of its own (and a user
// namespace when it is not root) in which /etc/resolv.conf names only that resolver. Nothing outside
// the child sees the change. Returns what `body` returned, or nothing (with `why`) when this machine
// cannot make such a sandbox, so the caller can skip. A child that dies or hangs is reported in `why`
// with "failed:" in front.
std::optional<std::string> inSilentResolverSandbox(const std::function<std::string()>& body, std::string* why);

// A host name that only a resolver can answer for (never in /etc/hosts).
inline const char* SILENT_HOST = "lookup.tessarix.test";

} // namespace testsupport
