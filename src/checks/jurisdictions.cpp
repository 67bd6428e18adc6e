/*
 * Keeps the calorie-labelling rules as one fixed table and looks its rows up by id or by
 * command-line key. RulesOf and JurisdictionFromKey both scan the table in order; RulesOf falls
 * back to the first row ("none") for an id it does not find, while JurisdictionFromKey gives
 * nothing for an unknown key. kStatements lists the four statements again apart from the table, so
 * a row added with a statement needs that statement added there too before AllStatements lists it.
 */
#include "checks/jurisdictions.h"

#include <array>

namespace sw {

namespace {

constexpr const char* kUsStatement = "2,000 calories a day is used for general nutrition advice, but calorie needs vary.";
constexpr const char* kEnglandStatement = "Adults need around 2000 kcal a day";
constexpr const char* kOntarioStatement =
    "Adults and youth (ages 13 and older) need an average of 2,000 calories a day, and children (ages 4 to 12) "
    "need an average of 1,500 calories a day. However, individual needs vary.";
constexpr const char* kNswStatement = "The average adult daily energy intake is 8,700 kJ";

// The first word of each list is the one a fix writes; the lists are compared ignoring case, so
// the spelling here is only what gets written.
constexpr std::array<const char*, 2> kUsUnits{"Cal", "Calories"};
constexpr std::array<const char*, 2> kOntarioUnits{"Calories", "Cals"};
constexpr std::array<const char*, 1> kEnglandUnits{"kcal"};
constexpr std::array<const char*, 1> kNswUnits{"kJ"};

// Row order is the order the editor lists; "none" must stay first because RulesOf returns front()
// for an id it does not find.
const std::array<JurisdictionRules, 5> kJurisdictions{{
    {Jurisdiction::None, "none", "None", {}, EnergyUnit::KiloCalorie, nullptr},
    {Jurisdiction::UnitedStates, "us", "United States", kUsUnits, EnergyUnit::KiloCalorie, kUsStatement},
    {Jurisdiction::England, "england", "England", kEnglandUnits, EnergyUnit::KiloCalorie, kEnglandStatement},
    {Jurisdiction::Ontario, "ontario", "Ontario", kOntarioUnits, EnergyUnit::KiloCalorie, kOntarioStatement},
    {Jurisdiction::NewSouthWales, "nsw", "New South Wales", kNswUnits, EnergyUnit::KiloJoule, kNswStatement},
}};

constexpr std::array<const char*, 4> kStatements{kUsStatement, kEnglandStatement, kOntarioStatement, kNswStatement};

} // namespace

std::span<const JurisdictionRules> AllJurisdictions() { return kJurisdictions; }

const JurisdictionRules& RulesOf(Jurisdiction id)
{
    for (const JurisdictionRules& r : kJurisdictions)
        if (r.id == id)
            return r;
    // An id with no row gets the "none" rules: no units, no statement.
    return kJurisdictions.front();
}

std::optional<Jurisdiction> JurisdictionFromKey(const QString& key)
{
    for (const JurisdictionRules& r : kJurisdictions)
        if (key == QLatin1String(r.key))
            return r.id;
    return std::nullopt;
}

std::span<const char* const> AllStatements() { return kStatements; }

} // namespace sw
