#pragma once
// The common first step of the labels that show a table text.
namespace engine {
class Component;
class UILabel;
}  // namespace engine

// The label on `owner`'s object, given the font Font_UI[language] of the current language
// (kept in a language outside 0 to 9), ready for its text; nullptr, changing nothing, when
// the object has no label or no table owner is live.
engine::UILabel* TableTextLabel(const engine::Component& owner);
