#pragma once
// The calorie-labelling rules a board can be checked against, as data: which
// units each jurisdiction accepts, the unit a fix writes, and the statement
// its menu boards must carry. Whether a shop is covered is the user's to know;
// the check applies the rules the user picks.
#include <QString>
#include <optional>
#include <span>

namespace sw {

enum class Jurisdiction { None, UnitedStates, England, Ontario, NewSouthWales };

// Energy units a declaration can be written in; Cal, Cals, Calorie, Calories
// and kcal are one unit (the food calorie), kJ another.
enum class EnergyUnit { KiloCalorie, KiloJoule };

struct JurisdictionRules {
    Jurisdiction id;
    const char* key;     // on the command line: "us", "england", ...
    const char* caption; // in the editor's chooser
    // Unit words accepted as they are (compared ignoring case); the first is
    // the one a fix writes.
    std::span<const char* const> units;
    EnergyUnit energy;
    const char* statement; // the statement the board must hold; null for none
};

// Every choice, "none" first, in the order the editor lists them.
std::span<const JurisdictionRules> AllJurisdictions();
const JurisdictionRules& RulesOf(Jurisdiction id);
// "us", "england", "ontario", "nsw" or "none"; nothing for any other key.
std::optional<Jurisdiction> JurisdictionFromKey(const QString& key);

// Every jurisdiction's statement (a text holding one is a statement, never a
// declaration), and the US statement that more information is available.
std::span<const char* const> AllStatements();
inline constexpr const char* kAvailabilityStatement = "Additional nutrition information available upon request.";

} // namespace sw
