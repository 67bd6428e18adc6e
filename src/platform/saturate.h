#pragma once
// Real numbers read from layout documents reach the pixel arithmetic, and any
// finite value may arrive (a factor of 1e300). Converting a real that does not
// fit an integer type is undefined behaviour, so every such conversion goes
// through these: out-of-range values stop at the type's limits, NaN gives 0.
#include <cmath>
#include <limits>

namespace sw {

template <typename Int>
constexpr Int SaturatingCast(double value)
{
    if (std::isnan(value))
        return 0;
    // The largest double below Int's limit: the limit itself may round up.
    constexpr double low = double(std::numeric_limits<Int>::min());
    constexpr double high = double(std::numeric_limits<Int>::max());
    if (value <= low)
        return std::numeric_limits<Int>::min();
    if (value >= high)
        return std::numeric_limits<Int>::max();
    return Int(value);
}

// int(value) truncated toward zero, saturated.
constexpr int ToInt(double value) { return SaturatingCast<int>(value); }

// A device coordinate: kept within a range where sums and differences of two
// coordinates still fit an int, far beyond any image.
inline constexpr double kDeviceCoordinateLimit = double(1 << 29);
constexpr int ToDeviceCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return int(value < -kDeviceCoordinateLimit ? -kDeviceCoordinateLimit
                                               : value > kDeviceCoordinateLimit ? kDeviceCoordinateLimit : value);
}

} // namespace sw
