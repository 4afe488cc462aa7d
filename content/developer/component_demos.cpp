#include "content/developer/component_demos.h"

#include "content/ui/ui_kit.h"
#include "core/SimplePool.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/sound/sound.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "ui/DisableMe.h"
#include "ui/PlayMusic.h"
#include "ui/PlayOnAwake.h"
#include "ui/PlaySoundOnClick.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

constexpr const char* kPooledBadgeTemplate = "Prefabs/Template/PooledDisableMe";
constexpr float kDisableSeconds = 1.5f;
constexpr float kCellGap = 20;
constexpr Vec2 kPooledBadge{108, 38};  // four fit a cell, two by two

// The clip of that name, or none (the components then play nothing) when no audio system runs.
std::shared_ptr<const engine::AudioClip> clip(const char* name) {
  const engine::AudioSystem* audio = engine::AudioSystem::current();
  return audio ? audio->clip(name) : nullptr;
}

// The index-th of the cells of those widths across the slot, left to right, as high as the slot.
RectDef cell(std::initializer_list<float> widths, size_t index) {
  float total = kCellGap * static_cast<float>(widths.size() - 1), left = 0;
  for (size_t i = 0; const float width : widths) {
    if (i++ < index) left += width + kCellGap;
    total += width;
  }
  const float width = *(widths.begin() + static_cast<std::ptrdiff_t>(index));
  return RectDef::at({0.5f, 0.5f}, {left + width / 2 - total / 2, 0}, {width, kComponentDemoHeight});
}

// The rows' cells: three alike for the sound row; the show button, its badge, the spawn button and
// the pooled badges' area for the other.
constexpr std::initializer_list<float> kSoundCells{333, 333, 333};
constexpr std::initializer_list<float> kDisableCells{260, 180, 310, 230};

engine::ui::ButtonStyle demoButton() { return ui::button(34); }

// A rounded badge with a word on it.
void dressBadge(GameObject& object, const std::string& word, engine::Color color, float fontSize) {
  engine::ui::panel(object, {.color = color, .cornerRadius = 24, .spriteSize = 96});
  engine::ui::label(engine::ui::element(object, "Label", RectDef::fill()), word,
                    ui::text(fontSize, engine::Color::white()));
}

std::string spawnLabel(int waiting) { return "Spawn (" + std::to_string(waiting) + " in pool)"; }

// Keeps the spawn button's label on the number of badges waiting in the pool.
class PoolCount : public engine::Behaviour<PoolCount> {
 public:
  engine::Ref<engine::Text> text;

  void update() override {
    engine::Text* label = text.get();
    if (!label) return;
    const GameObject* pooled = engine::Engine::current().resources().loadTemplate(kPooledBadgeTemplate);
    label->text = spawnLabel(SimplePool::GetStackCount(pooled));
  }
  void visitRefs(engine::RefVisitor& v) override { v(text); }
};

void spawnPooledBadge(GameObject& area) {
  GameObject* pooled = engine::Engine::current().resources().loadTemplate(kPooledBadgeTemplate);
  GameObject* clone = pooled ? SimplePool::Spawn(*pooled) : nullptr;
  if (!clone) return;
  // A new clone comes up at the scene root: it joins the area, and each spawn takes the next of
  // the area's four places, so several can be seen at once.
  static int next = 0;
  if (clone->transform().parent() != &area) clone->transform().setParent(&area, false);
  const int place = next++ % 4;
  if (auto* rect = clone->getComponent<engine::RectTransform>())
    rect->setAnchoredPosition({(place % 2 == 0 ? -0.5f : 0.5f) * (kPooledBadge.x + 8),
                               (place / 2 == 0 ? 0.5f : -0.5f) * (kPooledBadge.y + 8)});
}

}  // namespace

void registerComponentDemoTemplates() {
  engine::Resources::registerTemplate(kPooledBadgeTemplate, [](GameObject& root) {
    engine::ui::place(root, RectDef::at({0.5f, 0.5f}, {}, kPooledBadge));
    dressBadge(root, "pooled", engine::Color::fromRgb(0x7FB2FF), 26);
    root.addComponent<PlayOnAwake>().audioClip = clip("icedrop");
    auto& disable = root.addComponent<DisableMe>();
    disable.isPool = true;
    disable.time = kDisableSeconds;
  });
}

void buildSoundDemos(GameObject& slot) {
  GameObject& music = engine::ui::element(slot, "playMusic", cell(kSoundCells, 0));
  dressBadge(music, "Music: PlayMusic", ui::kAccent, 34);
  music.addComponent<PlayMusic>().musicClip = clip("music");

  engine::Button& button = engine::ui::button(
      slot, {.name = "playSoundOnClickBtn", .rect = cell(kSoundCells, 1), .text = "Sound on click"}, demoButton());
  button.gameObject().addComponent<PlaySoundOnClick>().sound = clip("toppingdrop");

  GameObject& toggleObject = engine::ui::element(slot, "playSoundOnClickToggle", cell(kSoundCells, 2));
  engine::ui::panel(toggleObject, demoButton().panel);
  engine::ui::label(engine::ui::element(toggleObject, "Label", RectDef::fill({80, 0})), "Toggle sound",
                    ui::text(34, ui::kInk, engine::TextAlign::Left));
  // A grey well, and in it the accent dot that shows while the toggle is on.
  GameObject& well = engine::ui::element(toggleObject, "Well", RectDef::at({0, 0.5f}, {24, 0}, {44, 44}));
  const engine::SpritePtr dot =
      engine::SpriteLibrary::circle("ui/dot", {.diameter = 64, .fill = engine::Color::white()});
  engine::ui::image(well, {.sprite = dot, .color = engine::Color::fromRgb(0xD9CDE6)});
  GameObject& check = engine::ui::element(well, "Check", RectDef::fill({6, 6}, {6, 6}));
  engine::ui::image(check, {.sprite = dot, .color = ui::kAccent});
  auto& toggle = toggleObject.addComponent<engine::Toggle>();
  toggle.graphic = check.getComponent<engine::Image>();
  toggleObject.addComponent<PlaySoundOnClick>().sound = clip("toppingdrop");
}

void buildDisableMeDemos(GameObject& slot) {
  GameObject& plain = engine::ui::element(slot, "disableMe", cell(kDisableCells, 1));
  dressBadge(plain, "DisableMe", ui::kAccent, 30);
  plain.addComponent<PlayOnAwake>().audioClip = clip("icedrop");
  plain.addComponent<DisableMe>().time = kDisableSeconds;
  plain.setActive(false);
  engine::ui::button(slot, {.name = "showDisableMeBtn", .rect = cell(kDisableCells, 0), .text = "Show for 1.5 s"},
                     demoButton())
      .onClick.addPersistentListener([target = engine::Ref<GameObject>(&plain)] {
        if (GameObject* object = target.get()) object->setActive(true);
      });

  GameObject& area = engine::ui::element(slot, "pooledArea", cell(kDisableCells, 3));
  engine::Button& spawn = engine::ui::button(
      slot, {.name = "spawnPooledBtn", .rect = cell(kDisableCells, 2), .text = spawnLabel(0)}, demoButton());
  spawn.onClick.addPersistentListener([target = engine::Ref<GameObject>(&area)] {
    if (GameObject* object = target.get()) spawnPooledBadge(*object);
  });
  if (GameObject* label = spawn.gameObject().transform().find("Label"))
    spawn.gameObject().addComponent<PoolCount>().text = label->getComponent<engine::Text>();
}

}  // namespace content
