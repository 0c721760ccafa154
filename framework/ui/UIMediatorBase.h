// Base of a controller that owns one view: at most one mediator of each class loads its view
// at a time, until it is disposed.
//
// A mediator class names its view by overriding viewNameAttributes, appending to its base's:
//     std::vector<UIViewNameAttribute> viewNameAttributes() const override {
//         auto list = BaseMediator::viewNameAttributes();
//         list.emplace_back("ShopView");
//         return list;
//     }
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ui/UIViewNameAttribute.h"

namespace Kelvo::UI {

class UIMediatorBase {
public:
    virtual ~UIMediatorBase() = default;

    // Keeps the data; loads the view only when no other mediator of this class holds one.
    void init(std::any viewData);

    // The data handed to init, when it is a T.
    template <class T>
    T* getData() {
        return std::any_cast<T>(&_viewData);
    }

    // The annotations of this class and its bases, base first; the last one names the view.
    virtual std::vector<UIViewNameAttribute> viewNameAttributes() const { return {}; }

    // The mediator classes that hold a view now.
    static const std::map<std::type_index, int>& Registered() { return dic; }

    engine::Ref<engine::GameObject> viewObj;

protected:
    bool checkHasView(std::type_index type);
    void checkViewObj();
    // Calls afterLoadFunc at once; a derived class may load first and call it later.
    virtual void loadRes(std::function<void()> afterLoadFunc);
    void createViewObj() {}
    virtual void beginLogic() = 0;
    // Destroys the view object and lets the next mediator of this class load one.
    void dispose();

    std::string _viewName;
    std::any _viewData;

private:
    static inline std::map<std::type_index, int> dic;
};

}  // namespace Kelvo::UI
