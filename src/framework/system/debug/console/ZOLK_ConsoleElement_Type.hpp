#pragma once
#include "framework/display/ui/ZOLK_GenericCheckBoxWithText.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleScrollList.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleType.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The console's type filter: one check box per registered log type, in registration order, in a
// scrolling column of 15 slots. Releasing a box switches its type on or off and tells the owner.
class ZOLK_ConsoleElement_Type : public std::enable_shared_from_this<ZOLK_ConsoleElement_Type> {
public:
    static constexpr int MAX_TYPES = 15;
    using FilterChanged = std::function<void()>;
    using Filter = std::map<std::string, bool>;

    // Without a clip or a callback it logs and builds nothing.
    ZOLK_ConsoleElement_Type(platform::ClipPtr source, FilterChanged callback);

    // Rebuilds the check boxes from the console's type list, from the given index.
    void updateTypes(int firstIndex = 0);
    // Every registered type's name and shown flag; with two types of one name the later one stands.
    Filter getCheckBoxs() const;

    bool built() const { return list_ != nullptr; }
    const std::vector<std::shared_ptr<ZOLK_GenericCheckBoxWithText>>& checkBoxes() const { return boxes_; }

private:
    void showFrom();
    void onBox(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void destroyBoxes();

    platform::ClipPtr source_;
    FilterChanged callback_;
    std::vector<std::shared_ptr<ZOLK_ConsoleType>> types_;
    std::vector<std::shared_ptr<ZOLK_GenericCheckBoxWithText>> boxes_;
    std::unique_ptr<ZOLK_ConsoleScrollList> list_;
};

using ZOLK_ConsoleElement_TypePtr = std::shared_ptr<ZOLK_ConsoleElement_Type>;
