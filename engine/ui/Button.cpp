// Button: click handling and the colour-tint transition.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::ColorBlock::Reflect(Fields<ColorBlock>& f) {
    f("normalColor", &ColorBlock::normalColor);
    f("highlightedColor", &ColorBlock::highlightedColor);
    f("pressedColor", &ColorBlock::pressedColor);
    f("disabledColor", &ColorBlock::disabledColor);
    f("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Button::Reflect(Fields<Button>& f) {
    f("onClick", &Button::onClick);
    f("transition", &Button::transition);
    f("colors", &Button::colors);
    f("targetGraphic", &Button::targetGraphic);
    // Goes through the setter, so a change also drops a press and refreshes the tint. The plain
    // fields above show only at the next ApplyTransition.
    f.Property("interactable", &Button::interactable, &Button::SetInteractable);
}

Graphic* Button::Target() const {
    // An explicit target wins; otherwise the object's own graphic is looked up on each call, so
    // one added later is found.
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // A press must not survive being switched off, or the button would come back pressed. The
    // highlight is kept, since the pointer may still be over it.
    if (!on) pressed_ = false;
    ApplyTransition();
}

void Button::SetHighlighted(bool on) {
    highlighted_ = on;
    ApplyTransition();
}

// The order is the priority: a button both pressed and highlighted reports Pressed, and one that
// is not interactable reports Disabled whatever the flags.
Button::SelectionState Button::currentSelectionState() const {
    if (!interactable_) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (highlighted_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Button::CurrentTint() const {
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Button::ApplyTransition() {
    Graphic* g = Target();
    if (!g) return;
    // An inactive or disabled component gets white, not disabledColor; that colour is for an
    // active button with interactable off.
    if (transition == Transition::ColorTint && isActiveAndEnabled())
        g->SetTintColor(CurrentTint());
    else
        g->SetTintColor(Color::white());
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    pressed_ = true;
    ApplyTransition();
}

void Button::OnPointerUp(PointerEventData&) {
    // Released without checking the state, so a press cannot stick if the button changed in
    // between.
    pressed_ = false;
    ApplyTransition();
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again because a click arrives as its own event, and the button may have been
    // switched off since the press.
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Awake() {
    ApplyTransition();
}
void Button::OnEnable() {
    ApplyTransition();
}
void Button::OnDisable() {
    // Both flags are dropped so that enabling the button again starts from Normal, or Disabled
    // when it is not interactable.
    pressed_ = false;
    highlighted_ = false;
    ApplyTransition();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::Button, Button)
