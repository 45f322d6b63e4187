#pragma once
#include "platform/system/Links.hpp"

#include <string>
#include <vector>

namespace testsupport {

// An opener of the test's own, over any other while it lives: it writes down every address it is
// handed and answers as told (the browser started, or it could not be started).
class RecordingOpener {
public:
    RecordingOpener()
        : id_(platform::Links::installOpener([this](const std::string& url, const platform::Links::Started& started) {
              opened.push_back(url);
              started(starts);
          })) {}
    ~RecordingOpener() { platform::Links::removeOpener(id_); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    std::vector<std::string> opened;
    bool starts = true;

private:
    platform::Links::OpenerId id_;
};

} // namespace testsupport
