// Parts of the developer scene "Template" that show the template's leftover components at work.
// Each builds into a slot the scene gives it (a UI object with a RectTransform, under a canvas)
// and names its objects after the fields that reference them. Call them from a scene recipe: the
// markers hide themselves when the scene's components wake, which is after the recipe has run.
#pragma once

namespace engine {
class GameObject;
}

class GetTypeLevel;
class Movement;

namespace content {

// The deployment entry with the document id of the level sheet that loadLevelTypesBtn reads.
inline constexpr const char* kLevelTypesDocumentEntry = "level_types_document_id";

// The topic toggles allTopicToggle, topic1Toggle, topic2Toggle and topic3Toggle in a row across
// the top of `slot`, and below them the four panels AllTopicPanel, Topic1Panel, Topic2Panel and
// Topic3Panel, All in front and the others waiting off to the right. The toggles work as one
// group: turning one on slides its panel in through the Movement on "TopicPanels". The slot
// should span the screen's width, since the panels' places are taken from it.
Movement& BuildTopicPanels(engine::GameObject& slot);

// "MatchWidthCamera": a camera that MatchWidth fits to 10 world units across, at once.
void BuildMatchWidthCamera(engine::GameObject& parent);

// "selectToolBtn", whose marker objShow shows while the button is held (ButtonToolEventSelect),
// and "selectToggle", whose marker objSelect shows while it is on (ToggleEventSelect), side by
// side in `slot`.
void BuildSelectionMarkers(engine::GameObject& slot);

// "DrinkItem" filling `slot`: a toppings holder with two toppings, then Drop1 and Drop2, found by
// DrinkItem.Init, which runs at once.
void BuildDrinkItem(engine::GameObject& slot);

// "loadLevelTypesBtn" filling `slot`; a click runs GetTypeLevel.LoadData on the level sheet of the
// deployment entry kLevelTypesDocumentEntry, sheet gid 0.
GetTypeLevel& BuildLevelTypesButton(engine::GameObject& slot);

}  // namespace content
