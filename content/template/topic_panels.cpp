/*
 * Builds a row of tabs above a strip of panels, where choosing a tab slides its panel into view.
 * Each entry of kTopics gives one panel and one toggle, whose listener calls Choose with the
 * entry's state. Choose settles the toggles, then tells the Movement to slide. It reads the
 * toggles and the topic in front from the Movement, so no state is kept here.
 */
#include "content/template/template_parts.h"
#include "content/ui/ui_kit.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/Movement.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::ui::RectDef;
using State = Movement::ParentState;

constexpr float kTabHeight = 150;

struct Topic {
  State state;
  const char* panel;
  const char* toggle;
  const char* title;
  engine::Color color;
};

// The order matters: an entry's index sets its panel's place and its tab's quarter of the row, and
// BuildTopicPanels assigns entries 0 to 3 to the Movement's fields by position.
const std::array<Topic, 4> kTopics{{
    {State::All, "AllTopicPanel", "allTopicToggle", "All topics", engine::Color::fromRgb(0xFFD6E4)},
    {State::Topic1, "Topic1Panel", "topic1Toggle", "Topic 1", engine::Color::fromRgb(0xD8ECFF)},
    {State::Topic2, "Topic2Panel", "topic2Toggle", "Topic 2", engine::Color::fromRgb(0xDDF5DF)},
    {State::Topic3, "Topic3Panel", "topic3Toggle", "Topic 3", engine::Color::fromRgb(0xFFF0CC)},
}};

engine::Toggle* ToggleOf(Movement& movement, State which) {
  const engine::Ref<engine::Toggle> toggles[] = {movement.allTopicToggle, movement.topic1Toggle, movement.topic2Toggle,
                                                 movement.topic3Toggle};
  // Relies on All, Topic1, Topic2 and Topic3 having the values 0 to 3. The result is null while a
  // field is unset, so callers check it.
  return toggles[static_cast<int>(which)].get();
}

// One toggle on at a time: the one turned on slides its panel in and the others go off; the one
// in front cannot be turned off.
void Choose(Movement& movement, State which, bool on) {
  engine::Toggle* chosen = ToggleOf(movement, which);
  if (!on) {
    // The toggle is already off when this runs, so a tap on the front tab is undone here,
    // silently, since a notification would call Choose again and request another slide.
    if (chosen && movement.parentState() == which) chosen->setIsOnWithoutNotify(true);
    return;
  }
  // Silence matters here: parentState still names the old topic until the slide below. Going from
  // All to Topic1, a notified allTopicToggle would re-enter Choose with off, find itself in front
  // and switch back on.
  for (const Topic& topic : kTopics)
    if (engine::Toggle* other = ToggleOf(movement, topic.state); other && topic.state != which)
      other->setIsOnWithoutNotify(false);
  switch (which) {
    case State::All: movement.TransToAll(); break;
    case State::Topic1: movement.TransToTopic1(); break;
    case State::Topic2: movement.TransToTopic2(); break;
    case State::Topic3: movement.TransToTopic3(); break;
  }
}

engine::Toggle& Tab(GameObject& row, const Topic& topic, int index) {
  GameObject& tab = GameObject::create(topic.toggle, &row);
  auto& rect = tab.addComponent<engine::RectTransform>();
  // Tab 1 spans 0.25 to 0.5 of the row. The float divisor matters: integer division would give 0.
  rect.setAnchors({index / 4.f, 0}, {(index + 1) / 4.f, 1});
  rect.setSizeDelta({-16, -16});
  engine::ui::panel(tab, ui::kPanel);
  GameObject& on = GameObject::create("On", &tab);
  engine::ui::place(on, RectDef::fill());
  auto& highlight = engine::ui::panel(on, {.color = ui::kAccent});
  highlight.raycastTarget = false;
  GameObject& words = GameObject::create("Label", &tab);
  engine::ui::place(words, RectDef::fill());
  engine::ui::label(words, std::string("<b>") + topic.title + "</b>", ui::text(40));
  auto& toggle = tab.addComponent<engine::Toggle>();
  toggle.graphic = &highlight;
  return toggle;
}

GameObject& Panel(GameObject& area, const Topic& topic, int index) {
  GameObject& panel = GameObject::create(topic.panel, &area);
  auto& rect = panel.addComponent<engine::RectTransform>();
  // Side by side, one panel width apart: where the slides to All leave them.
  const float place = static_cast<float>(index);
  rect.setAnchors({place, 0}, {place + 1, 1});
  rect.setSizeDelta({});
  engine::ui::panel(panel, {.color = topic.color});
  GameObject& title = GameObject::create("Title", &panel);
  engine::ui::place(title, RectDef::at({0.5f, 0.5f}, {}, {900, 200}));
  engine::ui::label(title, std::string("<b>") + topic.title + "</b>", ui::text(90));
  panel.setActive(index == 0);
  return panel;
}

}  // namespace

Movement& BuildTopicPanels(GameObject& slot) {
  GameObject& root = GameObject::create("TopicPanels", &slot);
  engine::ui::place(root, RectDef::fill());
  GameObject& row = GameObject::create("TopicToggles", &root);
  auto& rowRect = row.addComponent<engine::RectTransform>();
  rowRect.setAnchors({0, 1}, {1, 1});
  rowRect.setPivot({0.5f, 1});
  rowRect.setSizeDelta({0, kTabHeight});
  GameObject& area = GameObject::create("Panels", &root);
  auto& areaRect = engine::ui::place(area, RectDef::fill());
  // The row hangs 150 down from the top edge, and the area's top drops by the same amount, so the
  // two meet without overlapping.
  areaRect.setOffsetMax({0, -kTabHeight});

  auto& movement = root.addComponent<Movement>();
  std::array<engine::Ref<GameObject>, 4> panels;
  std::array<engine::Ref<engine::Toggle>, 4> toggles;
  for (int i = 0; i < 4; ++i) {
    const Topic& topic = kTopics[i];
    panels[i] = &Panel(area, topic, i);
    engine::Toggle& toggle = Tab(row, topic, i);
    // Set before the listener exists and without notifying, because Choose reads the Movement's
    // fields, which are filled only after the loop.
    toggle.setIsOnWithoutNotify(i == 0);
    toggle.onValueChanged.addPersistentListener(
        engine::Ref<engine::Component>(&movement),
        [which = topic.state](engine::Component& owner, bool on) { Choose(static_cast<Movement&>(owner), which, on); });
    toggles[i] = &toggle;
  }
  movement.AllTopicPanel = panels[0];
  movement.Topic1Panel = panels[1];
  movement.Topic2Panel = panels[2];
  movement.Topic3Panel = panels[3];
  movement.allTopicToggle = toggles[0];
  movement.topic1Toggle = toggles[1];
  movement.topic2Toggle = toggles[2];
  movement.topic3Toggle = toggles[3];
  return movement;
}

}  // namespace content
