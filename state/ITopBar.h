// What the saved state needs of the top bar: somewhere to write the money and gem texts. The top
// bar view registers itself with GameData while it exists; the state layer cannot include it.
#pragma once

#include <string>

class ITopBar {
public:
    virtual ~ITopBar() = default;
    virtual void SetMoneyText(const std::string& text) = 0;
    virtual void SetGemText(const std::string& text) = 0;
};
