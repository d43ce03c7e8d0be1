#pragma once
// The messages of the data-entry screens: lines joined by carriage returns,
// the OK box and the exit question, both titled "ERROR!!".

#include <string>
#include <string_view>

#include "forms/application.h"

namespace screens {

inline constexpr std::string_view kErrorTitle = "ERROR!!";
inline constexpr std::string_view kExitQuestion = "Data is incorrect, 'Exit' anyway?.";
inline constexpr std::string_view kOutOfRangeMessage =
    "This Number is too Large to be Stored,\rplease enter a Smaller Value.";

// The refusal of a number box whose text is more than one number ("1.41.8"),
// which would otherwise be stored as its leading number: the text quoted and
// the box named as its help names it.
std::string NotOneNumberMessage(std::string_view boxName, std::string_view text);

// Two or three message lines joined by carriage returns.
std::string Lines(std::string_view first, std::string_view second, std::string_view third = {});
// The OK box titled "ERROR!!".
void ShowError(forms::Application& app, const std::string& message);
// The exit question: the message, a carriage return, "Data is incorrect,
// 'Exit' anyway?.", Yes and No, titled "ERROR!!". True on Yes.
bool AskExitAnyway(forms::Application& app, const std::string& message);

}  // namespace screens
