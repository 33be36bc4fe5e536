#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/WorksheetView.h"

namespace kalvora::testing {

// What a recorded call did.
enum class EventKind { TextSet, FocusMoved, WarningShown };

// A worksheet view that holds the field texts and records every call in order.
class FakeWorksheetView : public WorksheetView {
  public:
    // One recorded call: the text set into a field, a focus move, or a warning shown.
    struct Event {
        EventKind Kind;
        kalvora::Field Field = kalvora::Field::inMonth;  // TextSet
        FocusTarget Target = FocusTarget::inMonth;       // FocusMoved
        std::string Text;                                // TextSet, WarningShown

        bool operator==(const Event&) const = default;
    };

    // Every field starts with the text the window starts with.
    FakeWorksheetView();

    std::string FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    void MoveFocus(FocusTarget target) override;
    void ShowWarning(std::string_view message) override;

    // Sets a field as the user would by typing; not recorded.
    void Type(Field field, std::string_view text) { texts_[field] = text; }

    const std::map<Field, std::string>& Texts() const { return texts_; }
    const std::vector<Event>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

  private:
    std::map<Field, std::string> texts_;
    std::vector<Event> events_;
};

// The texts of a freshly opened worksheet (and of one after reset).
std::map<Field, std::string> StartingTexts();

// Readable forms for failure messages.
std::string_view NameOf(Field field);
std::string_view NameOf(FocusTarget target);
std::string Describe(const FakeWorksheetView::Event& event);
std::string Describe(const std::vector<FakeWorksheetView::Event>& events);

}  // namespace kalvora::testing
