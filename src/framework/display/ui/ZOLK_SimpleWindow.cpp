/*
 * Hands its three arguments to the abstract window and adds nothing.
 */
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"

ZOLK_SimpleWindow::ZOLK_SimpleWindow(const ZOLK_CreateKey& key, std::string id, platform::ClipPtr source)
    : ZOLK_AbstractWindow(key, std::move(id), std::move(source)) {}
