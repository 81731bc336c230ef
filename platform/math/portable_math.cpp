#include "platform/math/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Platform::Math::Portable {

namespace {

using U64 = std::uint64_t;
using U128 = unsigned __int128;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr U64 SignBit = 1ULL << 63;
constexpr U64 MantissaBits = (1ULL << 52) - 1;

U64 Bits(double x) { return std::bit_cast<U64>(x); }
double FromBits(U64 bits) { return std::bit_cast<double>(bits); }
bool IsNaN(double x) { return x != x; }
bool IsInf(double x) { return x == Inf || x == -Inf; }
double Abs(double x) { return FromBits(Bits(x) & ~SignBit); }
double CopySign(double magnitude, double sign) {
    return FromBits((Bits(magnitude) & ~SignBit) | (Bits(sign) & SignBit));
}
// 2^k for k in the normal range [-1022, 1023], built from its bits.
double Pow2(int k) { return FromBits(static_cast<U64>(k + 1023) << 52); }
// y * 2^k in at most two exact steps, so that only a subnormal result is rounded, once.
double Scale(double y, int k) {
    if (k > 1023) return y * Pow2(1023) * Pow2(k - 1023);
    if (k < -1022) return y * Pow2(k + 1000) * Pow2(-1000);
    return y * Pow2(k);
}
double Floor(double x) {
    // Exact for every double: values of 2^52 and above are integers already.
    if (!(Abs(x) < 0x1p52)) return x;
    const auto t = static_cast<double>(static_cast<std::int64_t>(x));
    return t > x ? t - 1.0 : t;
}

// Unevaluated sums hi + lo, for the steps that need more than 53 bits.
struct DD {
    double Hi;
    double Lo;
};
DD TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
// Needs |a| >= |b| (or a == 0).
DD FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}
// Veltkamp's split into two 26-bit halves; |a| must stay below 2^996.
DD Split(double a) {
    const double t = 134217729.0 * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}
// Dekker's exact product, without FMA.
DD TwoProd(double a, double b) {
    const double p = a * b;
    const DD x = Split(a);
    const DD y = Split(b);
    return {p, ((x.Hi * y.Hi - p) + x.Hi * y.Lo + x.Lo * y.Hi) + x.Lo * y.Lo};
}
DD Add(DD a, DD b) {
    const DD s = TwoSum(a.Hi, b.Hi);
    return FastTwoSum(s.Hi, s.Lo + (a.Lo + b.Lo));
}
DD Mul(DD a, DD b) {
    const DD p = TwoProd(a.Hi, b.Hi);
    return FastTwoSum(p.Hi, p.Lo + (a.Hi * b.Lo + a.Lo * b.Hi));
}

constexpr DD Pi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD PiOver2{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double PiOver4 = 0x1.921fb54442d18p-1;
constexpr double ThreePiOver4 = 0x1.2d97c7f3321d2p+1;

// --- sin, cos, tan ---

// Bits of 2/pi after the binary point, most significant first: enough for the largest double.
constexpr U64 TwoOverPi[] = {
    0xA2F9836E4E441529ULL, 0xFC2757D1F534DDC0ULL, 0xDB6295993C439041ULL, 0xFE5163ABDEBBC561ULL,
    0xB7246E3A424DD2E0ULL, 0x06492EEA09D1921CULL, 0xFE1DEB1CB129A73EULL, 0xE88235F52EBB4484ULL,
    0xE99C7026B45F7E41ULL, 0x3991D639835339F4ULL, 0x9C845F8BBDF9283BULL, 0x1FF897FFDE05980FULL,
    0xEF2F118B5A0A6D1FULL, 0x6D367ECF27CB09B7ULL, 0x4F463F669E5FEA2DULL, 0x7527BAC7EBE5F17BULL,
    0x3D0739F78A5292EAULL, 0x6BFB5FB11F8D5D08ULL, 0x56033046FC7B6BABULL, 0xF0CFBC209AF4361DULL,
    0xA9E391615EE61B08ULL,
};

int CountLeadingZeros(U128 v) {
    const auto hi = static_cast<U64>(v >> 64);
    return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<U64>(v));
}

// For finite ax > pi/4: ax = (4n + q) * pi/2 + r with |r| <= pi/4. Exact in integers (Payne and
// Hanek): only the bits of 2/pi that can reach the two low integer bits and the next 128
// fraction bits of ax * 2/pi take part, so huge arguments reduce as precisely as small ones.
int Reduce(double ax, DD& r) {
    const U64 bits = Bits(ax);
    const U64 m = (bits & MantissaBits) | (1ULL << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;  // ax = m * 2^e
    // Bits of 2/pi of weight 2^-i with i < e - 1 only add multiples of 4.
    const int first = e - 1 > 1 ? e - 1 : 1;
    const int word = (first - 1) / 64;
    const int shift = (first - 1) % 64;
    U64 w[3];
    for (int k = 0; k < 3; ++k) {
        w[k] = shift == 0 ? TwoOverPi[word + k]
                          : (TwoOverPi[word + k] << shift) | (TwoOverPi[word + k + 1] >> (64 - shift));
    }
    // p = m * w, 256 bits, least significant word first; its value is p * 2^-point.
    const U128 t2 = static_cast<U128>(m) * w[2];
    const U128 t1 = static_cast<U128>(m) * w[1] + (t2 >> 64);
    const U128 t0 = static_cast<U128>(m) * w[0] + (t1 >> 64);
    const U64 p[4] = {static_cast<U64>(t2), static_cast<U64>(t1), static_cast<U64>(t0),
                      static_cast<U64>(t0 >> 64)};
    const int point = first + 191 - e;
    auto bitsAt = [&p](int pos) {
        const int index = pos / 64;
        const int sh = pos % 64;
        U64 v = p[index] >> sh;
        if (sh != 0 && index + 1 < 4) v |= p[index + 1] << (64 - sh);
        return v;
    };
    int q = static_cast<int>(bitsAt(point) & 3U);
    U128 fraction = (static_cast<U128>(bitsAt(point - 64)) << 64) | bitsAt(point - 128);
    const bool negative = (fraction >> 127) != 0;
    if (negative) {
        // Round to the nearest quadrant: the rest is 1 - fraction below it.
        fraction = ~fraction + 1;
        q = (q + 1) & 3;
    }
    if (fraction == 0) {
        r = {0.0, 0.0};
        return q;
    }
    const int lz = CountLeadingZeros(fraction);
    fraction <<= lz;
    const double hi = static_cast<double>(static_cast<U64>(fraction >> 75)) * Scale(1.0, -53 - lz);
    const double lo = static_cast<double>(static_cast<U64>(fraction >> 11)) * Scale(1.0, -117 - lz);
    r = Mul(FastTwoSum(hi, lo), PiOver2);
    if (negative) r = {-r.Hi, -r.Lo};
    return q;
}

// sin(x + y) for |x| <= pi/4, |y| tiny; Taylor terms to x^17.
double KernelSin(double x, double y) {
    constexpr double S1 = -1.0 / 6.0;
    constexpr double S2 = 1.0 / 120.0;
    constexpr double S3 = -1.0 / 5040.0;
    constexpr double S4 = 1.0 / 362880.0;
    constexpr double S5 = -1.0 / 39916800.0;
    constexpr double S6 = 1.0 / 6227020800.0;
    constexpr double S7 = -1.0 / 1307674368000.0;
    constexpr double S8 = 1.0 / 355687428096000.0;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * (S6 + z * (S7 + z * S8)))));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= pi/4, |y| tiny; Taylor terms to x^18. 1 - x^2/2 is summed so that its
// rounding error is carried into the small part.
double KernelCos(double x, double y) {
    constexpr double C1 = 1.0 / 24.0;
    constexpr double C2 = -1.0 / 720.0;
    constexpr double C3 = 1.0 / 40320.0;
    constexpr double C4 = -1.0 / 3628800.0;
    constexpr double C5 = 1.0 / 479001600.0;
    constexpr double C6 = -1.0 / 87178291200.0;
    constexpr double C7 = 1.0 / 20922789888000.0;
    constexpr double C8 = -1.0 / 6402373705728000.0;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * (C6 + z * (C7 + z * C8)))))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// --- atan ---

// atan(k / 8) for k = 0..8.
constexpr DD AtanOfEighths[] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(t) = hi + lo for t in [0, 1]: atan(c) + atan((t - c) / (1 + t c)) with c the nearest
// eighth, so the series runs over |u| <= 3/16 only. Below 3/16 the series takes t itself: the
// eighth's reduction would cancel against a result of half its size there.
DD AtanUnit(double t) {
    int k = static_cast<int>(t * 8.0 + 0.5);
    if (k == 1) k = 0;
    const double c = k * 0.125;
    const double u = k == 0 ? t : (t - c) / (1.0 + t * c);
    const double z = u * u;
    const double series =
        -1.0 / 3 +
        z * (1.0 / 5 +
             z * (-1.0 / 7 +
                  z * (1.0 / 9 +
                       z * (-1.0 / 11 +
                            z * (1.0 / 13 +
                                 z * (-1.0 / 15 +
                                      z * (1.0 / 17 + z * (-1.0 / 19 + z * (1.0 / 21 + z * (-1.0 / 23))))))))));
    return {AtanOfEighths[k].Hi, AtanOfEighths[k].Lo + (u + u * z * series)};
}

// atan(t) = hi + lo for t >= 0, infinity included.
DD AtanPositive(double t) {
    if (t <= 1.0) return AtanUnit(t);
    const DD inner = AtanUnit(1.0 / t);
    const DD s = TwoSum(PiOver2.Hi, -inner.Hi);
    return {s.Hi, s.Lo + (PiOver2.Lo - inner.Lo)};
}

// pi - (hi + lo).
DD PiMinus(DD a) {
    const DD s = TwoSum(Pi.Hi, -a.Hi);
    return {s.Hi, s.Lo + (Pi.Lo - a.Lo)};
}

double Sum(DD a) { return a.Hi + a.Lo; }

// sqrt(1 - x^2) for x in [0, 1], with the product formed where it loses least.
double Cofactor(double ax) { return ax < 0.5 ? std::sqrt(1.0 - ax * ax) : std::sqrt((1.0 - ax) * (1.0 + ax)); }

// --- exp, log ---

// ln 2 with a 32-bit high part, so that k * Ln2Hi is exact for every exponent k.
constexpr double Ln2Hi = 0x1.62e42fee00000p-1;
constexpr double Ln2Lo = 0x1.a39ef35793c76p-33;
constexpr double InvLn2 = 0x1.71547652b82fep+0;
constexpr DD InvLn10{0x1.bcb7b1526e50ep-2, 0x1.95355baaafad3p-57};
constexpr double Sqrt2 = 0x1.6a09e667f3bcdp+0;

// e^(xh + xl) for |xl| tiny: e^r * 2^k with r = x - k ln 2 in [-ln2/2, ln2/2].
double ExpSum(double xh, double xl) {
    if (IsNaN(xh)) return NaN;
    if (xh > 709.79) return Inf;
    if (xh < -745.2) return 0.0;
    const double kd = Floor(xh * InvLn2 + 0.5);
    const double hi = xh - kd * Ln2Hi;
    const double lo = kd * Ln2Lo - xl;
    const double r = hi - lo;
    const double c = (hi - r) - lo;
    // e^r - 1 - r, Taylor terms to r^14.
    const double p =
        r * r *
        (1.0 / 2 +
         r * (1.0 / 6 +
              r * (1.0 / 24 +
                   r * (1.0 / 120 +
                        r * (1.0 / 720 +
                             r * (1.0 / 5040 +
                                  r * (1.0 / 40320 +
                                       r * (1.0 / 362880 +
                                            r * (1.0 / 3628800 +
                                                 r * (1.0 / 39916800 +
                                                      r * (1.0 / 479001600 +
                                                           r * (1.0 / 6227020800 + r * (1.0 / 87178291200)))))))))))));
    const double y = 1.0 + (r + (p + (c + c * r)));
    return Scale(y, static_cast<int>(kd));
}

// 1 / c and -ln(1 / c) for c = j / 64, j = 45..91 (the reciprocal as rounded, its log exact).
struct LogRow {
    double InvC;
    double LogCHi;
    double LogCLo;
};
constexpr LogRow LogTable[] = {
    {0x1.6c16c16c16c17p+0, -0x1.68ac83e9c6a15p-2, 0x1.acd8a9145ff44p-57},
    {0x1.642c8590b2164p+0, -0x1.522ae0738a3d7p-2, -0x1.3840b263acb43p-56},
    {0x1.5c9882b931057p+0, -0x1.3c25277333183p-2, -0x1.152d81af5713ap-56},
    {0x1.5555555555555p+0, -0x1.269621134db91p-2, -0x1.e0efadd9db02ap-56},
    {0x1.4e5e0a72f0539p+0, -0x1.1178e8227e47ap-2, -0x1.b8ce2d07f1cb7p-56},
    {0x1.47ae147ae147bp+0, -0x1.f991c6cb3b37ap-3, -0x1.ecca0cdf30143p-58},
    {0x1.4141414141414p+0, -0x1.d1037f2655e7bp-3, 0x1.3f3adb7b71cbcp-58},
    {0x1.3b13b13b13b14p+0, -0x1.a93ed3c8ad9e5p-3, -0x1.bcafa9de97202p-57},
    {0x1.3521cfb2b78c1p+0, -0x1.823c16551a3c0p-3, -0x1.6dcd318f4187ep-57},
    {0x1.2f684bda12f68p+0, -0x1.5bf406b543db0p-3, 0x1.1f5b44c0df7f7p-61},
    {0x1.29e4129e4129ep+0, -0x1.365fcb0159014p-3, -0x1.bea08d2dca256p-57},
    {0x1.2492492492492p+0, -0x1.1178e8227e47ap-3, 0x1.0e63a5f01c693p-58},
    {0x1.1f7047dc11f70p+0, -0x1.da7276384469ep-4, -0x1.401fa71733017p-58},
    {0x1.1a7b9611a7b96p+0, -0x1.9335e5d594988p-4, 0x1.478a85704ccb7p-58},
    {0x1.15b1e5f75270dp+0, -0x1.4d3115d207eacp-4, -0x1.da7d0b1e10b2fp-60},
    {0x1.1111111111111p+0, -0x1.08598b59e3a06p-4, 0x1.dd7009902bf32p-58},
    {0x1.0c9714fbcda3bp+0, -0x1.894aa149fb34bp-5, 0x1.2ba0b44cfaee5p-59},
    {0x1.0842108421084p+0, -0x1.0415d89e74440p-5, -0x1.c05cf1d753621p-59},
    {0x1.0410410410410p+0, -0x1.0205658935837p-6, -0x1.27c8e8416e717p-60},
    {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.f81f81f81f820p-1, 0x1.fc0a8b0fc03c4p-7, -0x1.83092c5964281p-62},
    {0x1.f07c1f07c1f08p-1, 0x1.f829b0e7832f8p-6, 0x1.33e3f04f1ef25p-60},
    {0x1.e9131abf0b767p-1, 0x1.77458f632dcffp-5, 0x1.8d3ca87b92968p-63},
    {0x1.e1e1e1e1e1e1ep-1, 0x1.f0a30c01162a8p-5, 0x1.85f325c5bbacdp-59},
    {0x1.dae6076b981dbp-1, 0x1.341d7961bd1d0p-4, -0x1.3599f227becbbp-58},
    {0x1.d41d41d41d41dp-1, 0x1.6f0d28ae56b4ep-4, -0x1.20db323097324p-59},
    {0x1.cd85689039b0bp-1, 0x1.a926d3a4ad562p-4, -0x1.d7a16eab1e2adp-59},
    {0x1.c71c71c71c71cp-1, 0x1.e27076e2af2eap-4, -0x1.61578001e015ap-60},
    {0x1.c0e070381c0e0p-1, 0x1.0d77e7cd08e5bp-3, 0x1.9a5dc5e9030adp-57},
    {0x1.bacf914c1bad0p-1, 0x1.29552f81ff521p-3, 0x1.301771c407dc0p-57},
    {0x1.b4e81b4e81b4fp-1, 0x1.44d2b6ccb7d1cp-3, 0x1.7d3d950f87e23p-59},
    {0x1.af286bca1af28p-1, 0x1.5ff3070a793d6p-3, -0x1.bc60efafc6f6cp-58},
    {0x1.a98ef606a63bep-1, 0x1.7ab890210d907p-3, -0x1.1072534a57e7dp-57},
    {0x1.a41a41a41a41ap-1, 0x1.9525a9cf456b6p-3, -0x1.26fb3e2b1d1dap-57},
    {0x1.9ec8e951033d9p-1, 0x1.af3c94e80bff3p-3, 0x1.a3398064df33ep-57},
    {0x1.999999999999ap-1, 0x1.c8ff7c79a9a20p-3, -0x1.4f689f8434011p-57},
    {0x1.948b0fcd6e9e0p-1, 0x1.e27076e2af2e8p-3, -0x1.61578001e015ep-59},
    {0x1.8f9c18f9c18fap-1, 0x1.fb9186d5e3e29p-3, 0x1.355519b0de535p-57},
    {0x1.8acb90f6bf3aap-1, 0x1.0a324e27390e2p-2, 0x1.bdcfde8061c03p-56},
    {0x1.8618618618618p-1, 0x1.1675cababa60fp-2, 0x1.ce63eab883727p-61},
    {0x1.8181818181818p-1, 0x1.22941fbcf7966p-2, -0x1.dbd7ac258a2bdp-58},
    {0x1.7d05f417d05f4p-1, 0x1.2e8e2bae11d31p-2, -0x1.1e99b72bd7bf2p-57},
    {0x1.78a4c8178a4c8p-1, 0x1.3a64c556945eap-2, 0x1.cbcd735d03424p-60},
    {0x1.745d1745d1746p-1, 0x1.4618bc21c5ec2p-2, -0x1.7a42642661c62p-61},
    {0x1.702e05c0b8170p-1, 0x1.51aad872df82ep-2, -0x1.d8db0a7cc1543p-56},
    {0x1.6c16c16c16c17p-1, 0x1.5d1bdbf5809cap-2, -0x1.7dc9c7c23801fp-56},
    {0x1.6816816816817p-1, 0x1.686c81e9b14adp-2, 0x1.710af840538e3p-56},
};

// ln(x) = hi + lo to about 2^-65 relative, for finite x > 0: x = 2^e * m, m = c * (1 + r) with
// c the nearest 64th, so the series runs over |r| <= 1/90 only.
DD LogSum(double x) {
    int e = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        e = -54;
    }
    const U64 bits = Bits(x);
    e += static_cast<int>(bits >> 52) - 1023;
    double m = FromBits((bits & MantissaBits) | (1023ULL << 52));
    if (m > Sqrt2) {
        m *= 0.5;
        e += 1;
    }
    const LogRow& row = LogTable[static_cast<int>(m * 64.0 + 0.5) - 45];
    const DD product = TwoProd(m, row.InvC);
    const DD r = FastTwoSum(product.Hi - 1.0, product.Lo);
    // ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + ...), the first two terms in double-double.
    const DD square = TwoProd(r.Hi, r.Hi);
    const DD halfSquare{0.5 * square.Hi, 0.5 * square.Lo + r.Hi * r.Lo};
    const double t = r.Hi;
    const double tail =
        t * t * t *
        (1.0 / 3 +
         t * (-1.0 / 4 +
              t * (1.0 / 5 +
                   t * (-1.0 / 6 + t * (1.0 / 7 + t * (-1.0 / 8 + t * (1.0 / 9 + t * (-1.0 / 10 + t * (1.0 / 11)))))))));
    DD log1p = Add(r, {-halfSquare.Hi, -halfSquare.Lo});
    log1p = Add(log1p, {tail, 0.0});
    const auto ed = static_cast<double>(e);
    const DD scaled = Add({ed * Ln2Hi, ed * Ln2Lo}, {row.LogCHi, row.LogCLo});
    return Add(scaled, log1p);
}

}  // namespace

double Sin(double x) {
    if (IsNaN(x) || IsInf(x)) return NaN;
    const double ax = Abs(x);
    if (ax <= PiOver4) return KernelSin(x, 0.0);
    DD r;
    const int q = Reduce(ax, r);
    double v = 0.0;
    switch (q) {
        case 0: v = KernelSin(r.Hi, r.Lo); break;
        case 1: v = KernelCos(r.Hi, r.Lo); break;
        case 2: v = -KernelSin(r.Hi, r.Lo); break;
        default: v = -KernelCos(r.Hi, r.Lo); break;
    }
    return x < 0.0 ? -v : v;
}

double Cos(double x) {
    if (IsNaN(x) || IsInf(x)) return NaN;
    const double ax = Abs(x);
    if (ax <= PiOver4) return KernelCos(ax, 0.0);
    DD r;
    switch (Reduce(ax, r)) {
        case 0: return KernelCos(r.Hi, r.Lo);
        case 1: return -KernelSin(r.Hi, r.Lo);
        case 2: return -KernelCos(r.Hi, r.Lo);
        default: return KernelSin(r.Hi, r.Lo);
    }
}

double Tan(double x) {
    if (IsNaN(x) || IsInf(x)) return NaN;
    const double ax = Abs(x);
    if (ax <= PiOver4) return KernelSin(x, 0.0) / KernelCos(x, 0.0);
    DD r;
    const int q = Reduce(ax, r);
    const double s = KernelSin(r.Hi, r.Lo);
    const double c = KernelCos(r.Hi, r.Lo);
    const double v = (q & 1) != 0 ? -c / s : s / c;
    return x < 0.0 ? -v : v;
}

double Atan(double x) {
    if (IsNaN(x)) return NaN;
    return CopySign(Sum(AtanPositive(Abs(x))), x);
}

double Atan2(double y, double x) {
    if (IsNaN(x) || IsNaN(y)) return NaN;
    const bool xNegative = (Bits(x) & SignBit) != 0;
    if (y == 0.0) return xNegative ? CopySign(Pi.Hi, y) : CopySign(0.0, y);
    if (x == 0.0) return CopySign(PiOver2.Hi, y);
    if (IsInf(y)) {
        if (IsInf(x)) return CopySign(xNegative ? ThreePiOver4 : PiOver4, y);
        return CopySign(PiOver2.Hi, y);
    }
    if (IsInf(x)) return CopySign(xNegative ? Pi.Hi : 0.0, y);
    const DD a = AtanPositive(Abs(y) / Abs(x));
    return CopySign(Sum(xNegative ? PiMinus(a) : a), y);
}

double Asin(double x) {
    const double ax = Abs(x);
    if (!(ax <= 1.0)) return NaN;
    const double s = Cofactor(ax);
    if (s == 0.0) return CopySign(PiOver2.Hi, x);
    return CopySign(Sum(AtanPositive(ax / s)), x);
}

double Acos(double x) {
    const double ax = Abs(x);
    if (!(ax <= 1.0)) return NaN;
    const double s = Cofactor(ax);
    if (x == 0.0) return PiOver2.Hi;
    const DD a = AtanPositive(s / ax);
    return Sum(x < 0.0 ? PiMinus(a) : a);
}

double Exp(double x) { return ExpSum(x, 0.0); }

double Log(double x) {
    if (IsNaN(x) || x < 0.0) return NaN;
    if (x == 0.0) return -Inf;
    if (x == Inf) return Inf;
    return Sum(LogSum(x));
}

double Log10(double x) {
    if (IsNaN(x) || x < 0.0) return NaN;
    if (x == 0.0) return -Inf;
    if (x == Inf) return Inf;
    return Sum(Mul(LogSum(x), InvLn10));
}

double Pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (IsNaN(x) || IsNaN(y)) return NaN;
    const double ax = Abs(x);
    if (IsInf(y)) {
        if (ax == 1.0) return 1.0;
        return (ax < 1.0) == (y > 0.0) ? 0.0 : Inf;
    }
    const bool yInteger = Floor(y) == y;
    const bool yOdd = yInteger && Abs(y) < 0x1p53 && (static_cast<std::int64_t>(y) & 1) != 0;
    if (x == 0.0) {
        if (y < 0.0) return yOdd ? CopySign(Inf, x) : Inf;
        return yOdd ? x : 0.0;
    }
    if (IsInf(x)) {
        if (x > 0.0) return y < 0.0 ? 0.0 : Inf;
        if (y < 0.0) return yOdd ? -0.0 : 0.0;
        return yOdd ? -Inf : Inf;
    }
    if (x < 0.0 && !yInteger) return NaN;
    const double sign = x < 0.0 && yOdd ? -1.0 : 1.0;
    if (ax == 1.0) return sign;
    // x^y = e^(y ln x) with y ln x in double-double: its error is multiplied by the result.
    const DD l = LogSum(ax);
    const double estimate = y * l.Hi;
    if (estimate > 710.0) return sign * Inf;
    if (estimate < -746.0) return sign * 0.0;
    DD p = TwoProd(y, l.Hi);
    p = FastTwoSum(p.Hi, p.Lo + y * l.Lo);
    return sign * ExpSum(p.Hi, p.Lo);
}

}  // namespace Platform::Math::Portable
