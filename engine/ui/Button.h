// Button: a clickable element. While interactable it tints its target graphic by state (normal,
// highlighted, pressed, disabled) and calls onClick on a click.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    struct ColorBlock {
        static void Reflect(Fields<ColorBlock>& f);
        Color normalColor = Color::white();
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1;
    };

    static void Reflect(Fields<Button>& f);

    UiEvent<> onClick;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Pointer-over state (the pointer routing sets it when it tracks hovering).
    void SetHighlighted(bool on);
    SelectionState currentSelectionState() const;
    // The tint the current state gives the target graphic.
    Color CurrentTint() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTransition();
    Graphic* Target() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
