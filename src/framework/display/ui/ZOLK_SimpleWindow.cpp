#include "framework/display/ui/ZOLK_SimpleWindow.hpp"

ZOLK_SimpleWindow::ZOLK_SimpleWindow(std::string id, platform::ClipPtr source)
    : ZOLK_AbstractWindow(std::move(id), std::move(source)) {}
