// The services settings file: parsed once, checked section by section by the readers the stand-ins
// register, applied only when every section is sound.
#include "sdk/stand_in.h"

#include "engine/storage/atomic_file.h"
#include "sdk/json_text.h"

#include <climits>
#include <cmath>
#include <set>

namespace sdk {

// Shared by a section and the sections and list items opened from it. Each JSON object that is
// present gets one entry holding the keys asked for, which readAll later compares with the keys
// the object has. The entries point into the parsed document, so it must stay alive and unchanged
// until that comparison is done.
struct SettingsSection::Tracking {
  struct Entry {
    const nlohmann::json* object;
    std::string path;
    std::set<std::string, std::less<>> read;
  };
  std::vector<Entry> entries;
};

namespace {

struct Registered {
  std::string service;
  ServiceSettings::Reader read;
};

// Readers register from constructors of namespace-scope objects in other .cpp files, whose order
// of construction across files is not fixed. A local static is built on the first call, so the
// list exists whichever reader comes first.
std::vector<Registered>& readers() {
  static std::vector<Registered> list;
  return list;
}

std::string typeName(const nlohmann::json& value) {
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "true or false";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

}  // namespace

// An absent section gets no entry: its entry_ stays 0, which may be another object's place, so
// field() must return before using it. The index is kept rather than a reference because the
// vector can move its entries as it grows.
SettingsSection::SettingsSection(const nlohmann::json* object, std::string path, std::shared_ptr<Tracking> tracking)
    : object_(object), path_(std::move(path)), tracking_(std::move(tracking)) {
  if (object_) {
    entry_ = tracking_->entries.size();
    tracking_->entries.push_back({object_, path_, {}});
  }
}

// Every getter comes through here, has() and raw() included, so asking for a key is what makes it
// known. The key is noted before the look-up, whether or not it is there. A JSON null counts as
// present: "delay": null gives a type error, not the fallback.
const nlohmann::json* SettingsSection::field(std::string_view key) const {
  if (!object_) return nullptr;
  tracking_->entries[entry_].read.emplace(key);
  auto it = object_->find(key);
  return it == object_->end() ? nullptr : &*it;
}

std::string SettingsSection::where(std::string_view key) const { return path_ + "." + std::string(key); }

// Never returns, and the getters rely on that: the conversion after a failed type check is not
// reached.
void SettingsSection::fail(std::string_view key, std::string_view what) const {
  throw SettingsError(where(key) + ": " + std::string(what));
}

bool SettingsSection::has(std::string_view key) const { return field(key) != nullptr; }

const nlohmann::json* SettingsSection::raw(std::string_view key) const { return field(key); }

bool SettingsSection::flag(std::string_view key, bool fallback) const {
  const auto* value = field(key);
  if (!value) return fallback;
  if (!value->is_boolean()) fail(key, "expected true or false, found " + typeName(*value));
  return value->get<bool>();
}

double SettingsSection::number(std::string_view key, double fallback) const {
  const auto* value = field(key);
  if (!value) return fallback;
  if (!value->is_number()) fail(key, "expected a number, found " + typeName(*value));
  return value->get<double>();
}

// The fallback passes the same check, so a negative or infinite fallback throws even when the
// field is absent. The negated comparison also refuses NaN, for which value >= 0 is false.
double SettingsSection::seconds(std::string_view key, double fallback) const {
  const double value = number(key, fallback);
  if (!(value >= 0) || !std::isfinite(value)) fail(key, "expected a number of seconds, 0 or more");
  return value;
}

int SettingsSection::integer(std::string_view key, int fallback) const {
  const auto* value = field(key);
  if (!value) return fallback;
  // Goes by how the number is written: 2 is accepted, 2.0 is parsed as floating point and refused.
  if (!value->is_number_integer()) fail(key, "expected a whole number, found " + typeName(*value));
  const auto wide = value->get<long long>();
  if (wide < INT_MIN || wide > INT_MAX) fail(key, "the number is out of range");
  return static_cast<int>(wide);
}

std::string SettingsSection::text(std::string_view key, std::string fallback) const {
  const auto* value = field(key);
  if (!value) return fallback;
  if (!value->is_string()) fail(key, "expected a text, found " + typeName(*value));
  return value->get<std::string>();
}

// The match is exact, upper and lower case included. The fallback must be in the allowed list as
// well, or an absent field throws.
std::string SettingsSection::choice(std::string_view key, std::initializer_list<std::string_view> allowed,
                                    std::string fallback) const {
  std::string value = text(key, fallback);
  for (auto option : allowed)
    if (value == option) return value;
  std::string list;
  for (auto option : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(option) + "\"";
  fail(key, "expected one of " + list + ", found \"" + value + "\"");
}

Delivery SettingsSection::delivery(Delivery fallback) const {
  Delivery result = fallback;
  result.delaySeconds = seconds("delay", fallback.delaySeconds);
  // The order must be that of Delivery::Mode, because the position is cast both ways: "worker" is
  // at 3 and becomes Mode::Worker. A new mode needs its name at the same place here, in the
  // choice() call and in the loop's bound.
  static constexpr std::string_view names[] = {"once", "twice", "never", "worker"};
  const std::string mode =
      choice("delivery", {names[0], names[1], names[2], names[3]}, std::string(names[static_cast<int>(fallback.mode)]));
  for (int i = 0; i < 4; ++i)
    if (mode == names[i]) result.mode = static_cast<Delivery::Mode>(i);
  return result;
}

SettingsSection SettingsSection::section(std::string_view key) const {
  const auto* value = field(key);
  if (value && !value->is_object()) fail(key, "expected an object, found " + typeName(*value));
  // Passing the tracking on is what lets readAll find unknown fields inside nested objects too.
  // With a null value the new section answers every getter with its fallback.
  return SettingsSection(value, where(key), tracking_);
}

std::vector<SettingsSection> SettingsSection::list(std::string_view key) const {
  std::vector<SettingsSection> items;
  const auto* value = field(key);
  if (!value) return items;
  if (!value->is_array()) fail(key, "expected a list of objects, found " + typeName(*value));
  for (size_t i = 0; i < value->size(); ++i) {
    const auto& item = (*value)[i];
    const std::string path = where(key) + "[" + std::to_string(i) + "]";
    // Thrown directly because path already names the item, as in "services.json:
    // network.changes[0]"; fail() would add another key to this section's own path.
    if (!item.is_object()) throw SettingsError(path + ": expected an object, found " + typeName(item));
    items.push_back(SettingsSection(&item, path, tracking_));
  }
  return items;
}

// Runs every reader on its section of `root` (an object, or null for none); returns the steps that
// apply the results. Throws SettingsError for a bad or unknown field.
std::vector<std::function<void()>> ServiceSettings::readAll(const nlohmann::json* root, const std::string& source) {
  if (root) {
    for (const auto& [name, value] : root->items()) {
      bool known = false;
      for (const auto& r : readers()) known = known || r.service == name;
      if (!known) {
        std::string names;
        for (const auto& r : readers()) names += (names.empty() ? "" : ", ") + r.service;
        throw SettingsError(source + ": " + name + ": no service reads this section (known: " + names + ")");
      }
      // The readers' sections take this value as an object without checking it again.
      if (!value.is_object())
        throw SettingsError(source + ": " + name + ": expected an object, found " + typeName(value));
    }
  }
  std::vector<std::function<void()>> apply;
  for (const auto& r : readers()) {
    auto tracking = std::make_shared<SettingsSection::Tracking>();
    const nlohmann::json* object = nullptr;
    if (root) {
      auto it = root->find(r.service);
      if (it != root->end()) object = &*it;
    }
    // The reader only builds its result here. The returned step waits in the list, so an error in
    // a later section throws the whole list away with nothing applied.
    apply.push_back(r.read(SettingsSection(object, source + ": " + r.service, tracking)));
    // Runs after the reader, when every key it wanted has been noted. With "delay" read and
    // "dealy" in the file, the message ends in "consent.dealy: unknown field". A nested object
    // nobody asked for is caught by its key in the parent; one taken through raw() is not looked
    // into, since it has no entry.
    for (const auto& entry : tracking->entries)
      for (const auto& [key, value] : entry.object->items())
        if (!entry.read.contains(key)) throw SettingsError(entry.path + "." + key + ": unknown field");
  }
  return apply;
}

void ServiceSettings::loadText(std::string_view json, std::string_view source) {
  const std::string name(source);
  std::string why;
  const std::optional<nlohmann::json> root = parseJsonText(json, &why);
  if (!root) throw SettingsError(name + ": " + why);
  if (!root->is_object()) throw SettingsError(name + ": expected one JSON object with a section per service");
  for (auto& step : readAll(&*root, name)) step();
}

void ServiceSettings::load(const std::filesystem::path& file) {
  // Read as the game's own files are: a FIFO or device never stalls the start, a link is not
  // followed, and the size is capped.
  std::string why;
  const auto text = engine::readDataFile(file, kMaxFileBytes, &why);
  if (!text) throw SettingsError(file.string() + ": cannot read the services settings (" + why + ")");
  loadText(*text, file.string());
}

void ServiceSettings::reset() {
  for (auto& step : readAll(nullptr, "defaults")) step();
}

void ServiceSettings::addReader(std::string service, Reader read) {
  // Applies the defaults at registration, so a service has its settings even if no file is ever
  // loaded. A reader that throws on an empty section is not added to the list.
  auto apply = read(SettingsSection(nullptr, service, std::make_shared<SettingsSection::Tracking>()));
  apply();
  readers().push_back({std::move(service), std::move(read)});
}

}  // namespace sdk
