// Records that a table row fills by column name. C++ has no reflection, so a record type lists
// its named fields once, in a static Fields(); the spreadsheet reader and the field helpers below
// see only what is listed there, so a cell can never reach a member the record did not offer.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// A field's value as the helpers hand it around; monostate stands for "no such field".
using FieldValue = std::variant<std::monostate, int32_t, float, bool, std::string, std::vector<int32_t>>;

template <class Record>
struct RecordField {
  using Member = std::variant<int32_t Record::*, float Record::*, bool Record::*, std::string Record::*,
                              std::vector<int32_t> Record::*>;
  std::string_view name;
  Member member;
};

// A record type R with `static std::span<const RecordField<R>> Fields();`.
template <class R>
concept NamedRecord = requires {
  { R::Fields() } -> std::convertible_to<std::span<const RecordField<R>>>;
};

// A cell's text as a value of the field's type, or nullopt with `why` set. Numbers are read the
// same on every device, whatever its locale: an optional sign, digits, and for floats a '.' and
// an exponent; blanks around the number are allowed. Bools are "true" or "false" in any case. A
// list cannot be read from one cell.
std::optional<int32_t> ParseInt32Cell(std::string_view text, std::string& why);
std::optional<float> ParseFloatCell(std::string_view text, std::string& why);
std::optional<bool> ParseBoolCell(std::string_view text, std::string& why);

template <class T>
std::optional<T> ParseCell(std::string_view text, std::string& why) {
  if constexpr (std::same_as<T, int32_t>) {
    return ParseInt32Cell(text, why);
  } else if constexpr (std::same_as<T, float>) {
    return ParseFloatCell(text, why);
  } else if constexpr (std::same_as<T, bool>) {
    return ParseBoolCell(text, why);
  } else if constexpr (std::same_as<T, std::string>) {
    return std::string(text);
  } else {
    why = "a list cannot be read from one cell";
    return std::nullopt;
  }
}

template <NamedRecord R>
const RecordField<R>* FindField(std::string_view name) {
  for (const RecordField<R>& field : R::Fields())
    if (field.name == name) return &field;
  return nullptr;
}

// The named field's value; monostate when the record lists no such field.
template <NamedRecord R>
FieldValue GetFieldValue(const R& record, std::string_view fieldName) {
  const RecordField<R>* field = FindField<R>(fieldName);
  if (!field) return {};
  return std::visit([&](auto member) { return FieldValue(record.*member); }, field->member);
}

// Writes the named field; false, and nothing written, when the record lists no such field or the
// value is of another type.
template <NamedRecord R>
bool SetFieldValue(R& record, std::string_view fieldName, const FieldValue& value) {
  const RecordField<R>* field = FindField<R>(fieldName);
  if (!field) return false;
  return std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(record.*member)>;
        const T* typed = std::get_if<T>(&value);
        if (typed) record.*member = *typed;
        return typed != nullptr;
      },
      field->member);
}
