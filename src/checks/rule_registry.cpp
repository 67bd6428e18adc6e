// The one table of the board check's rules. Names are stable: scripts and
// tests use them.
#include "checks/check_input.h"

#include <array>

namespace sw {

namespace {

// Single-jurisdiction bits, combined with | into the mask of jurisdictions a rule is checked for.
constexpr unsigned kUs = JurisdictionBit(Jurisdiction::UnitedStates);
constexpr unsigned kOntario = JurisdictionBit(Jurisdiction::Ontario);
constexpr unsigned kNsw = JurisdictionBit(Jurisdiction::NewSouthWales);

// The order here is the order AllCheckRules yields the rules in; the three layout rules carry
// kEveryChoice rather than kAllJurisdictions, the mask the jurisdiction-wide calorie and statement
// rules use.
constexpr std::array kRules{
    CheckRule{"calories-missing", kAllJurisdictions, &CheckCaloriesMissing},
    CheckRule{"calories-per-size", kUs | kOntario, &CheckCaloriesPerSize},
    CheckRule{"calories-unit", kAllJurisdictions, &CheckCaloriesUnit},
    CheckRule{"calories-rounding", kUs, &CheckCaloriesRounding},
    CheckRule{"calories-size", kUs | kOntario | kNsw, &CheckCaloriesSize},
    CheckRule{"calories-colour", kUs | kOntario, &CheckCaloriesColour},
    CheckRule{"calories-obscured", kAllJurisdictions, &CheckCaloriesObscured},
    CheckRule{"statement-missing", kAllJurisdictions, &CheckStatementMissing},
    CheckRule{"availability-statement-missing", kUs, &CheckAvailabilityStatementMissing},
    CheckRule{"statement-size", kUs, &CheckStatementSize},
    CheckRule{"text-overlap", kEveryChoice, &CheckTextOverlap},
    CheckRule{"text-off-board", kEveryChoice, &CheckTextOffBoard},
    CheckRule{"picture-missing", kEveryChoice, &CheckPictureMissing},
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CheckRule> AllCheckRules() { return kRules; }

} // namespace sw
