#pragma once

#include <string>

#include "batch/BatchFault.h"

namespace kalvora::payroll {

// The error box's message for a payroll that cannot be worked out or saved, in Indonesian: what
// could not be done, naming the file, then why (and on which line of the payroll). The command
// line says the same in English (batch::FaultText).
std::string FaultMessage(const batch::Fault& fault);

// The system's reason for an error number (errno), in Indonesian.
std::string SystemErrorText(int error);

}  // namespace kalvora::payroll
