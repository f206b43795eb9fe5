#include "stats/Distributions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <math.h>  // lgamma_r

namespace Distributions {

void ResetProperties() {}

namespace {

// ln |Gamma(x)|, the C library's lgamma without its write of the sign to a global
// (signgam), so that the distributions may be computed on several threads at once.
double LogGamma(double x) {
  int sign = 0;
  return ::lgamma_r(x, &sign);
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kLnSqrt2Pi = 0.918938533204672741780329736406;  // ln sqrt(2 pi)
constexpr double kSqrt1_2Hi = 0.70710678118654757;                 // 1/sqrt(2), rounded
constexpr double kSqrt1_2Lo = -4.8336466567264567e-17;            // 1/sqrt(2) - kSqrt1_2Hi
constexpr double kTiny = 1e-300;                                   // Lentz guard
constexpr double kCfTolerance = 1e-15;
constexpr int kMaxIterations = 10000;  // a safety bound: the chosen method converges far sooner

// x - ln(1 + x) for x > -1, without cancellation near 0.
double rlog1(double x) {
  if (x == 0) return 0;
  if (std::fabs(x) <= 0.5) {
    // With r = x / (2 + x): ln(1 + x) = 2 atanh(r) and x - 2r = r x.
    const double r = x / (2.0 + x);
    const double r2 = r * r;
    double sum = 0, pw = r2;
    for (int k = 1; k < 40; ++k) {
      const double term = pw / (2 * k + 1);
      sum += term;
      if (term <= 1e-17 * sum) break;
      pw *= r2;
    }
    return r * x - 2.0 * r * sum;
  }
  return x - std::log1p(x);
}

// Stirling's correction: ln Γ(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi)).
double stirlerr(double z) {
  if (z >= 10) {
    const double r = 1 / z, r2 = r * r;
    return r * (1.0 / 12 -
                r2 * (1.0 / 360 -
                      r2 * (1.0 / 1260 -
                            r2 * (1.0 / 1680 -
                                  r2 * (1.0 / 1188 -
                                        r2 * (691.0 / 360360 - r2 * (1.0 / 156 - r2 * 3617.0 / 122400)))))));
  }
  return LogGamma(z) - ((z - 0.5) * std::log(z) - z + kLnSqrt2Pi);
}

// ln B(a, b), without the cancellation of large log-gamma values when one argument is large.
double lnBeta(double a, double b) {
  const double lo = std::min(a, b), hi = std::max(a, b), s = a + b;
  if (hi < 10) return LogGamma(a) + LogGamma(b) - LogGamma(s);
  if (lo >= 10)
    return kLnSqrt2Pi - 0.5 * std::log(s) - (lo - 0.5) * std::log1p(hi / lo) - (hi - 0.5) * std::log1p(lo / hi) +
           stirlerr(lo) + stirlerr(hi) - stirlerr(s);
  // ln Γ(s) - ln Γ(hi), written so that no large terms cancel.
  const double diff = (hi - 0.5) * std::log1p(lo / hi) + lo * std::log(s) - lo + stirlerr(s) - stirlerr(hi);
  return LogGamma(lo) - diff;
}

// ln Γ(1 + p), without the rounding of 1 + p when p is small (Taylor series in zeta values).
double lgamma1p(double p) {
  if (std::fabs(p) >= 0.2) return LogGamma(1 + p);
  static constexpr double zeta[] = {
      1.6449340668482264365, 1.2020569031595942854, 1.0823232337111381915, 1.0369277551433699263,
      1.0173430619844491397, 1.0083492773819228268, 1.0040773561979443394, 1.0020083928260822144,
      1.0009945751278180853, 1.0004941886041194646, 1.0002460865533080483, 1.0001227133475784891,
      1.0000612481350587048, 1.0000305882363070205, 1.0000152822594086519, 1.0000076371976378998,
      1.0000038172932649998, 1.0000019082127165539, 1.0000009539620338728, 1.0000004769329867878,
      1.0000002384505027277, 1.0000001192199259653, 1.0000000596081890513, 1.0000000298035035147,
      1.0000000149015548284, 1.0000000074507117898, 1.0000000037253340248, 1.0000000018626597235,
      1.0000000009313274324};  // zeta(2) .. zeta(30)
  constexpr double eulerGamma = 0.5772156649015328606065;
  double sum = 0, pw = -p;  // (-p)^k
  for (int k = 2; k <= 30; ++k) {
    pw *= -p;
    sum += zeta[k - 2] * pw / k;
  }
  return -eulerGamma * p + sum;
}

// ln Γ(q + p) - ln Γ(q) for small p, free of the rounding of large or equal log-gamma values.
double lgammaDiff(double q, double p) {
  if (q >= 10) return (q - 0.5) * std::log1p(p / q) + p * std::log(q + p) - p + stirlerr(q + p) - stirlerr(q);
  double acc = 0;
  while (q >= 2) {
    q -= 1;
    acc += std::log1p(p / q);
  }
  if (q < 1) {
    acc -= std::log1p(p / q);
    q += 1;
  }
  return acc + LogGamma(q + p) - LogGamma(q);
}

// ln(p B(p, q)), accurate also as p goes to 0 (where it goes to 0).
double lnPBeta(double p, double q) {
  if (p >= 1) return std::log(p) + lnBeta(p, q);
  return lgamma1p(p) - lgammaDiff(q, p);
}

// exp(z^2) erfc(z) for z >= 0.
double erfcx(double z) {
  if (z < 26) return std::exp(z * z) * std::erfc(z);
  // Asymptotic series; at z >= 26 each term is below the previous by 1/1352 or more.
  const double iz2 = 1 / (2 * z * z);
  double term = 1, sum = 1;
  for (int k = 1; k < 12; ++k) {
    term *= -(2 * k - 1) * iz2;
    sum += term;
  }
  return sum / (z * std::sqrt(kPi));
}

// x^a y^b / B(a, b) with y = 1 - x and d = a y - b x, both given accurately by the caller.
double betaPrefix(double a, double b, double x, double y, double d) {
  const auto lnx = [&] { return x <= 0.5 ? std::log(x) : std::log1p(-y); };
  const auto lny = [&] { return y <= 0.5 ? std::log(y) : std::log1p(-x); };
  if (std::min(a, b) >= 8) {
    // Around the mean x0 = a / (a + b): with x / x0 = 1 + u and y / y0 = 1 + v, a u + b v = 0, so
    // a ln(x / x0) + b ln(y / y0) = -(a rlog1(u) + b rlog1(v)), free of the huge log-gamma terms.
    const double u = -d / a, v = d / b;
    const double ta = std::fabs(u) <= 0.5 ? a * rlog1(u) : -d - a * (lnx() + std::log1p(b / a));
    const double tb = std::fabs(v) <= 0.5 ? b * rlog1(v) : d - b * (lny() + std::log1p(a / b));
    const double delta = stirlerr(a) + stirlerr(b) - stirlerr(a + b);
    return std::sqrt(a / (a + b)) * std::sqrt(b / (2 * kPi)) * std::exp(-(ta + tb) - delta);
  }
  return std::exp(a * lnx() + b * lny() - lnBeta(a, b));
}

// I_x(a, b) for large a and b with x at or below the mean: lambda = (a + b) y - b >= 0. The
// uniform asymptotic expansion in terms of the complementary error function.
double betaAsymptotic(double a, double b, double lambda) {
  constexpr int num = 20;
  constexpr double e0 = 1.12837916709551257390;  // 2 / sqrt(pi)
  constexpr double e1 = 0.35355339059327376220;  // 2^(-3/2)
  double a0[num + 2], b0[num + 2], c[num + 2], d[num + 2];
  double h, r0, r1, w0;
  if (a < b) {
    h = a / b;
    r0 = 1 / (1 + h);
    r1 = (b - a) / b;
    w0 = 1 / std::sqrt(a * (1 + h));
  } else {
    h = b / a;
    r0 = 1 / (1 + h);
    r1 = (b - a) / a;
    w0 = 1 / std::sqrt(b * (1 + h));
  }
  const double f = a * rlog1(-lambda / a) + b * rlog1(lambda / b);
  const double t = std::exp(-f);
  if (t == 0) return 0;
  const double z0 = std::sqrt(f);
  const double z = 0.5 * (z0 / e1);
  const double z2 = f + f;
  a0[1] = (2.0 / 3.0) * r1;
  c[1] = -0.5 * a0[1];
  d[1] = -c[1];
  double j0 = (0.5 / e0) * erfcx(z0);
  double j1 = e1;
  double sum = j0 + d[1] * w0 * j1;
  double s = 1, h2 = h * h, hn = 1, w = w0, znm1 = z, zn = z2;
  for (int n = 2; n <= num; n += 2) {
    hn *= h2;
    a0[n] = 2 * r0 * (1 + h * hn) / (n + 2.0);
    const int np1 = n + 1;
    s += hn;
    a0[np1] = 2 * r1 * s / (n + 3.0);
    for (int i = n; i <= np1; ++i) {
      const double r = -0.5 * (i + 1.0);
      b0[1] = r * a0[1];
      for (int m = 2; m <= i; ++m) {
        double bsum = 0;
        for (int j = 1; j <= m - 1; ++j) bsum += (j * r - (m - j)) * a0[j] * b0[m - j];
        b0[m] = r * a0[m] + bsum / m;
      }
      c[i] = b0[i] / (i + 1.0);
      double dsum = 0;
      for (int j = 1; j <= i - 1; ++j) dsum += d[i - j] * c[j];
      d[i] = -(dsum + c[i]);
    }
    j0 = e1 * znm1 + (n - 1.0) * j0;
    j1 = e1 * zn + n * j1;
    znm1 *= z2;
    zn *= z2;
    w *= w0;
    const double t0 = d[n] * w * j0;
    w *= w0;
    const double t1 = d[np1] * w * j1;
    sum += t0 + t1;
    if (std::fabs(t0) + std::fabs(t1) <= 1e-16 * sum) break;
  }
  const double u = std::exp(-(stirlerr(a) + stirlerr(b) - stirlerr(a + b)));
  return e0 * t * u * sum;
}

// The continued fraction of I_x(a, b) divided by x^a y^b / B(a, b), written in terms of
// lambda = (a + b) y - b >= 0 (x at or below the mean) so that no coefficient is formed by
// cancellation when x is close to 1. It converges quickly on this side of the mean.
double betaFraction(double a, double b, double x, double y, double lambda) {
  const double c = 1 + lambda, c0 = b / a, c1 = 1 + 1 / a, yp1 = y + 1;
  double n = 0, p = 1, s = a + 1;
  double an = 0, bn = 1, anp1 = 1, bnp1 = c / c1, r = c1 / c;
  for (int it = 0; it < kMaxIterations; ++it) {
    n += 1;
    double t = n / a;
    const double w = n * (b - n) * x;
    double e = a / s;
    const double alpha = (p * (p + c0) * e * e) * (w * x);
    e = (1 + t) / (c1 + t + t);
    const double beta = n + w / s + e * (c + n * yp1);
    p = 1 + t;
    s += 2;
    t = alpha * an + beta * anp1;
    an = anp1;
    anp1 = t;
    t = alpha * bn + beta * bnp1;
    bn = bnp1;
    bnp1 = t;
    const double r0 = r;
    r = anp1 / bnp1;
    if (std::fabs(r - r0) <= 1e-15 * r) break;
    an /= bnp1;
    bn /= bnp1;
    anp1 = r;
    bnp1 = 1;
  }
  return r;
}

struct Tails {
  double lower, upper;
};

// I_x(p, q) by its power series in x, x^p / (p B(p, q)) (1 + p sum_j (1-q)...(j-q)/j! x^j / (p + j)).
// Used for x <= 1/2 with q x <= 1, where the terms fall at least like (q x)^j / j! or x^j: the
// region next to the mean of a very unequal pair (one parameter large, the other small), where
// the continued fraction would need thousands of steps.
Tails betaSeries(double p, double q, double x) {
  double c = 1, sum = 0;
  for (int j = 1; j < kMaxIterations; ++j) {
    c *= (j - q) / j * x;
    const double term = c / (p + j);
    sum += term;
    if (std::fabs(p * term) <= 1e-17 * std::fabs(1 + p * sum)) break;
  }
  // In logarithms, so that the complement keeps its digits when I_x is close to 1.
  const double lnI = p * std::log(x) - lnPBeta(p, q) + std::log1p(p * sum);
  return {std::exp(lnI), -std::expm1(lnI)};
}

// I_x(a, b) and its complement. y = 1 - x and d = a y - b x are passed in, computed by the caller
// from its own statistic so that neither loses digits when x is close to 1 or to the mean.
Tails betaTails(double a, double b, double x, double y, double d) {
  if (x <= 0) return {0, 1};
  if (y <= 0) return {1, 0};
  if (a > 100 && b > 100 && std::fabs(d) <= 0.03 * std::min(a, b)) {
    if (d >= 0) {
      const double p = betaAsymptotic(a, b, d);
      return {p, 1 - p};
    }
    const double q = betaAsymptotic(b, a, -d);
    return {1 - q, q};
  }
  if (y <= 0.5 && a * y <= 1) {
    const Tails t = betaSeries(b, a, y);
    return {t.upper, t.lower};
  }
  if (x <= 0.5 && b * x <= 1) return betaSeries(a, b, x);
  const double front = betaPrefix(a, b, x, y, d);
  if (d >= 0) {
    const double p = front * betaFraction(a, b, x, y, d);
    return {p, 1 - p};
  }
  const double q = front * betaFraction(b, a, y, x, -d);
  return {1 - q, q};
}

// Coefficients of the uniform asymptotic expansion of the incomplete gamma ratio,
// Q(a, x) = erfc(eta sqrt(a/2)) / 2 + exp(-a eta^2 / 2) / sqrt(2 pi a) sum_k c_k(eta) a^-k,
// with c_k(eta) = sum_n kTemmeGamma[k][n] eta^n.
constexpr double kTemmeGamma[10][26] = {
    {
        -3.3333333333333333333e-1, 8.3333333333333333333e-2, -1.4814814814814814815e-2, 1.1574074074074074074e-3,
        3.5273368606701940035e-4, -1.787551440329218107e-4, 3.9192631785224377817e-5, -2.1854485106799921615e-6,
        -1.8540622107151599607e-6, 8.296711340953086005e-7, -1.7665952736826079304e-7, 6.7078535434014985804e-9,
        1.0261809784240308043e-8, -4.3820360184533531866e-9, 9.1476995822367902342e-10, -2.5514193994946249767e-11,
        -5.8307721325504250675e-11, 2.4361948020667416244e-11, -5.0276692801141755891e-12, 1.1004392031956134771e-13,
        3.3717632624009853788e-13, -1.3923887224181620659e-13, 2.8534893807047443204e-14, -5.139111834242572619e-16,
        -1.9752288294349442835e-15, 8.0995211567045613341e-16,
    },
    {
        -1.8518518518518518519e-3, -3.4722222222222222222e-3, 2.6455026455026455026e-3, -9.9022633744855967078e-4,
        2.0576131687242798354e-4, -4.0187757201646090535e-7, -1.8098550334489977837e-5, 7.6491609160811100846e-6,
        -1.6120900894563446004e-6, 4.6471278028074343423e-9, 1.3786334469157209593e-7, -5.752545603517704964e-8,
        1.1951628599778147324e-8, -1.7543241719747647624e-11, -1.0091543710600412627e-9, 4.1627929918425826362e-10,
        -8.5639070264929806381e-11, 6.0672151016047586151e-14, 7.1624989648114853901e-12, -2.9331866437714371174e-12,
        5.9966963656836887233e-13, -2.1671786527323314102e-16, -4.9783399723692616405e-14, 2.0291628823713424774e-14,
        -4.1312557138106100494e-15, 8.2865162398830964438e-19,
    },
    {
        4.1335978835978835979e-3, -2.6813271604938271605e-3, 7.7160493827160493827e-4, 2.0093878600823045267e-6,
        -1.0736653226365160522e-4, 5.2923448829120125416e-5, -1.2760635188618727713e-5, 3.4235787340961380742e-8,
        1.3721957309062933206e-6, -6.2989921383800550229e-7, 1.4280614206064241792e-7, -2.0477098421990866015e-10,
        -1.4092529910867521053e-8, 6.2289740849220220336e-9, -1.3670488396617113499e-9, 9.4283561590146781955e-13,
        1.287225240008931806e-10, -5.5645956134363321147e-11, 1.1975935546366981004e-11, -4.168978225183863504e-15,
        -1.094064042788459441e-12, 4.6622399463901357463e-13, -9.9051057639069059784e-14, 1.8931876768373514506e-17,
        8.8592218725911272618e-15, -3.7378203980464054531e-15,
    },
    {
        6.4943415637860082305e-4, 2.2947209362139917695e-4, -4.6918949439525571213e-4, 2.6772063206283885296e-4,
        -7.5618016718839764107e-5, -2.3965051138672966519e-7, 1.1082654115347302361e-5, -5.6749528269915965675e-6,
        1.4230900732435883915e-6, -2.7861080291528142241e-11, -1.695840409193027729e-7, 8.0994649053880823634e-8,
        -1.9111168485973654061e-8, 2.3928620439808117969e-12, 2.0620131815488798437e-9, -9.4604966618551321738e-10,
        2.1541049775774907838e-10, -1.388823336813903046e-14, -2.1894761681963939406e-11, 9.7909989511716851257e-12,
        -2.1782191880180962115e-12, 6.2088195734079014258e-17, 2.126978363279736977e-13, -9.3446887915174333313e-14,
        2.0453671226782849325e-14, -2.5826079040349502133e-19,
    },
    {
        -8.618882909167116986e-4, 7.8403922172006662747e-4, -2.9907248030319017973e-4, -1.4638452578843418178e-6,
        6.6414982154651221867e-5, -3.9683650471794346644e-5, 1.1375726970678419098e-5, 2.5074972262375328017e-10,
        -1.6954149536558306015e-6, 8.9075075322053096888e-7, -2.2929348340008048706e-7, 2.956794137544049047e-11,
        2.886582974270878363e-8, -1.4189739437803219389e-8, 3.4463580499464897066e-9, -2.3024517174528067132e-13,
        -3.9409233028046405275e-10, 1.8602338968504501913e-10, -4.3563230050566180438e-11, 1.2786001016296231266e-15,
        4.679275026657919462e-12, -2.1492464706134828541e-12, 4.9088156148096521632e-13, -6.338591484891560326e-18,
        -5.0453320690800943573e-14, 2.2722958222901285924e-14,
    },
    {
        -3.3679855336635815031e-4, -6.9728137583658577743e-5, 2.7727532449593920787e-4, -1.99325705161888477e-4,
        6.7977804779372078388e-5, 1.4190629206439670148e-7, -1.3594048189768693278e-5, 8.0184702563342015397e-6,
        -2.2914811765080951704e-6, -3.2524735512984539517e-10, 3.4652846491085264956e-7, -1.8447187191171343277e-7,
        4.8240967037894180756e-8, -1.7989466721743515303e-14, -6.3061945000135234352e-9, 3.1624176287745679377e-9,
        -7.84092425369742929e-10, 5.1926791652540407238e-15, 9.3589442423067835846e-11, -4.513426216163278231e-11,
        1.0799129993116827041e-11, -3.6618867126852520109e-17, -1.210902069055154988e-12, 5.6807435849905643329e-13,
        -1.3249659916340829088e-13, 1.898724076428407552e-19,
    },
    {
        5.3130793646399222317e-4, -5.9216643735369388286e-4, 2.7087820967180448277e-4, 7.9023532326603278721e-7,
        -8.1539693675619687509e-5, 5.61168275310624965e-5, -1.8329116582843375567e-5, -3.0796134506033047826e-9,
        3.4651553688036090867e-6, -2.0291327396058603727e-6, 5.7887928631490037089e-7, 2.3386306738266569893e-13,
        -8.8286007463304835251e-8, 4.7435958880408127803e-8, -1.2545415020710382446e-8, 8.6496488580102924713e-14,
        1.6846058979264062708e-9, -8.5754928235775947286e-10, 2.1598224929232125188e-10, -7.6132305204761538683e-16,
        -2.6639822008536143714e-11, 1.3065700536611057295e-11, -3.1799163902367976682e-12, 4.7109761213674314702e-18,
        3.6902800842763467096e-13, -1.7612674046201425388e-13,
    },
    {
        3.4436760689237767125e-4, 5.1717909082605921934e-5, -3.3493161081142236312e-4, 2.8126951547632370227e-4,
        -1.0976582244684731024e-4, -1.2741009095484485379e-7, 2.7744451511563644157e-5, -1.8263488805711332661e-5,
        5.7876949497350523989e-6, 4.9387589339362703998e-10, -1.0595367014026042734e-6, 6.1667143761104074786e-7,
        -1.7562973359060461938e-7, -1.2974473287015438707e-12, 2.6954236062889659837e-8, -1.4578352908731270977e-8,
        3.8876459593861749981e-9, -3.8810022510194121255e-17, -5.3279941738772867209e-10, 2.7437977643314845126e-10,
        -6.9957960920705679094e-11, 2.589986387486848098e-17, 8.8566890996696380884e-12, -4.4031688158713109516e-12,
        1.08655619470916539e-12, -2.0467988447416677476e-19,
    },
    {
        -6.5262391859530941892e-4, 8.3949872067208727999e-4, -4.3829709854172100506e-4, -6.9690914584205519714e-7,
        1.6644846642067547837e-4, -1.2783517679769218585e-4, 4.6299532636913042906e-5, 4.5579098679227077116e-9,
        -1.0595271125805195472e-5, 6.7833429048651666227e-6, -2.1075476666258804247e-6, -1.7213731432817144999e-11,
        3.7735877416110979338e-7, -2.1867506700122866558e-7, 6.2202288040189269058e-8, 6.5977038267330006134e-16,
        -9.5903864974256857713e-9, 5.2132144922808077659e-9, -1.3991589583935708555e-9, 5.3820589990605749639e-16,
        1.9484714275467745265e-10, -1.0127287556389681652e-10, 2.6077347197254925765e-11, -5.0904186999932992164e-18,
        -3.3721464474854591792e-12, 1.6953089140808567387e-12,
    },
    {
        -5.9676129019274625012e-4, -7.2048954160200105591e-5, 6.7823088376673283616e-4, -6.401475260262758451e-4,
        2.7750107634328704499e-4, 1.8197008380465151046e-7, -8.4795071170685031824e-5, 6.1051920825015310176e-5,
        -2.1073920183404862408e-5, -8.8585890141255993892e-10, 4.5284535953805377111e-6, -2.8427815022504407938e-6,
        8.7082341778646411676e-7, 3.6886101871706965492e-12, -1.5344695190702061038e-7, 8.8624667787906949757e-8,
        -2.5184812301826817334e-8, -1.0225912098215092431e-14, 3.8969470758154776713e-9, -2.1267304792235634729e-9,
        5.7370135528051384735e-10, -1.8877498501697115467e-19, -8.0931538694657865831e-11, 4.238272328344919949e-11,
        -1.1002224534207725654e-11, 2.3327607706802834382e-19,
    },
};

// x^a e^-x / Γ(a).
double gammaPrefix(double a, double x) {
  if (a < 10) return std::exp(a * std::log(x) - x - LogGamma(a));
  const double s = (x - a) / a;
  const double t = std::fabs(s) <= 0.5 ? a * rlog1(s) : (x - a) - a * std::log(x / a);
  return std::sqrt(a / (2 * kPi)) * std::exp(-t - stirlerr(a));
}

// P(a, x) and Q(a, x), the regularized incomplete gamma functions.
Tails gammaTails(double a, double x) {
  if (x <= 0) return {0, 1};
  if (std::isinf(x)) return {1, 0};
  if (a > 50 && std::fabs(x - a) <= 0.4 * a) {
    const double s = (x - a) / a;
    const double r = rlog1(s);
    const double eta = (s < 0 ? -1 : 1) * std::sqrt(2 * r);
    double sum = 0, apow = 1;
    for (const auto& ck : kTemmeGamma) {
      double poly = 0;
      for (int n = 25; n >= 0; --n) poly = poly * eta + ck[n];
      sum += poly * apow;
      apow /= a;
    }
    const double rest = std::exp(-a * r) / std::sqrt(2 * kPi * a) * sum;
    const double w = eta * std::sqrt(a / 2);
    if (eta >= 0) {
      const double q = 0.5 * std::erfc(w) + rest;
      return {1 - q, q};
    }
    const double p = 0.5 * std::erfc(-w) - rest;
    return {p, 1 - p};
  }
  if (a < 1 && x < a + 1) {
    // P = x^a / Γ(a + 1) (1 + a S), S = sum_n>=1 (-x)^n / (n! (a + n)); Q is then small for a
    // small parameter and keeps its digits as -expm1(ln(x^a / Γ(a + 1))) - x^a / Γ(a + 1) a S.
    double term = 1, sum = 0;
    for (int n = 1; n < kMaxIterations; ++n) {
      term *= -x / n;
      const double t = term / (a + n);
      sum += t;
      if (std::fabs(t) <= 1e-17 * std::fabs(sum)) break;
    }
    const double lead = a * std::log(x) - lgamma1p(a);
    const double front = std::exp(lead);
    return {front * (1 + a * sum), -std::expm1(lead) - front * a * sum};
  }
  if (x < a + 1) {
    // Series: P = x^a e^-x / Γ(a + 1) * sum x^n / ((a + 1) ... (a + n)).
    double ap = a, term = 1, sum = 1;
    for (int n = 0; n < kMaxIterations; ++n) {
      ap += 1;
      term *= x / ap;
      sum += term;
      if (term < 1e-17 * sum) break;
    }
    const double p = gammaPrefix(a, x) / a * sum;
    return {p, 1 - p};
  }
  // Continued fraction for Q (modified Lentz).
  double bb = x + 1 - a, c = 1 / kTiny, d = 1 / bb, h = d;
  for (int i = 1; i < kMaxIterations; ++i) {
    const double an = -i * (i - a);
    bb += 2;
    d = an * d + bb;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = bb + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < kCfTolerance) break;
  }
  const double q = gammaPrefix(a, x) * h;
  return {1 - q, q};
}

// Two-tailed t probability as the incomplete beta I_x(df/2, 1/2), x = df / (df + t^2).
double tTwoTailed(double df, double t) {
  t = std::fabs(t);
  if (t > 1e150) {
    // x = df / t^2 is then below 1e-280: I_x(a, b) = x^a / (a B(a, b)) (1 + O(x)), in log space
    // since x^a need not be small when a is.
    const double a = 0.5 * df;
    return std::exp(a * (std::log(df) - 2 * std::log(t)) - std::log(a) - lnBeta(a, 0.5));
  }
  const double t2 = t * t, den = df + t2;
  const double x = df / den, y = t2 / den;
  const double d = 0.5 * std::fma(t, t, -1) * x;  // a y - b x = df (t^2 - 1) / (2 (df + t^2))
  return betaTails(0.5 * df, 0.5, x, y, d).lower;
}

// ln of the t density at t.
double tLogDensity(double df, double t) {
  const double t2 = t * t;
  const double l1p = t2 < df ? std::log1p(t2 / df) : 2 * std::log(t) - std::log(df) + std::log1p(df / t2);
  return -0.5 * (df + 1) * l1p - 0.5 * std::log(df) - lnBeta(0.5 * df, 0.5);
}

// ln of the binomial probability of k in n trials with chances p and q = 1 - p (saddle-point
// form, accurate for any n).
double bd0(double x, double np) {
  if (std::fabs(x - np) < 0.1 * (x + np)) {
    double v = (x - np) / (x + np);
    double s = (x - np) * v;
    double ej = 2 * x * v;
    const double v2 = v * v;
    for (int j = 1; j < 1000; ++j) {
      ej *= v2;
      const double s1 = s + ej / (2 * j + 1);
      if (s1 == s) return s1;
      s = s1;
    }
    return s;
  }
  return x * std::log(x / np) + np - x;
}

double logBinomialPmf(double k, double n, double p, double q) {
  if (k == 0) return n * (q <= 0.5 ? std::log(q) : std::log1p(-p));
  if (k == n) return n * (p <= 0.5 ? std::log(p) : std::log1p(-q));
  return stirlerr(n) - stirlerr(k) - stirlerr(n - k) - bd0(k, n * p) - bd0(n - k, n * q) +
         0.5 * std::log(n / (2 * kPi * k * (n - k)));
}

// ln P(X = x) for X the count of the first row in column 1: C1 draws from R1 and R2.
double logHypergeometric(double x, double r1, double r2, double c1) {
  const double n = r1 + r2;
  const double p = c1 / n, q = (n - c1) / n;
  return logBinomialPmf(x, r1, p, q) + logBinomialPmf(c1 - x, r2, p, q) - logBinomialPmf(c1, n, p, q);
}

// Whole non-negative count from a cell, or -1.
int64_t wholeCount(double v) {
  if (!std::isfinite(v) || v < -0.5 || v > 9e15) return -1;
  return static_cast<int64_t>(std::llround(v));
}

}  // namespace

double GAMMALN(double x) {
  if (!(x > 0) || std::isinf(x)) return 0;
  return LogGamma(x);
}

double BETACF(double a, double b, double x) {
  const double qab = a + b, qap = a + 1, qam = a - 1;
  double c = 1, d = 1 - qab * x / qap;
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1 / d;
  double h = d;
  for (int m = 1; m <= kMaxIterations; ++m) {
    const double m2 = 2.0 * m;
    double e = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1 + e * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + e / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    h *= d * c;
    e = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1 + e * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + e / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    if (std::fabs(del - 1) < kCfTolerance) break;
  }
  return h;
}

double BetaI(double a, double b, double x) {
  if (!(a > 0) || !(b > 0) || std::isnan(x)) return 0;
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  if (std::isinf(a) || std::isinf(b)) return 0;
  // d = a - (a + b) x with one rounding: s + serr is a + b exactly.
  const double s = a + b;
  const double serr = (a - (s - (s - a))) + (b - (s - a));
  const double d = std::fma(-s, x, a) - serr * x;
  return betaTails(a, b, x, 1 - x, d).lower;
}

double FDIST(double df1, double df2, double f) {
  if (!(df1 > 0) || !(df2 > 0) || std::isnan(f)) return 0;
  if (f <= 0) return 1;
  if (std::isinf(f)) return 0;
  if (std::isinf(df1) && std::isinf(df2)) return f < 1 ? 1 : 0;
  if (std::isinf(df2)) return XDIST(df1, df1 * f);         // F -> chi-square(df1) / df1
  if (std::isinf(df1)) return gammaTails(0.5 * df2, 0.5 * df2 / f).lower;  // F -> df2 / chi-square(df2)
  // Upper tail of F = I_x(df2/2, df1/2) with x = df2 / (df2 + df1 f).
  double x, y;
  if (f > 1) {
    const double r = (df2 / df1) / f;
    x = r / (1 + r);
    y = 1 / (1 + r);
  } else {
    const double r = (df1 / df2) * f;
    x = 1 / (1 + r);
    y = r / (1 + r);
  }
  const double d = 0.5 * df1 * (f - 1) * x;  // a y - b x = df1 df2 (f - 1) / (2 (df2 + df1 f))
  return betaTails(0.5 * df2, 0.5 * df1, x, y, d).lower;
}

double XDIST(double df, double v) {
  if (!(df > 0) || std::isnan(v)) return 0;
  if (v <= 0) return 1;
  if (std::isinf(df)) return 1;
  return gammaTails(0.5 * df, 0.5 * v).upper;
}

double zPDF(double z) {
  if (std::isnan(z)) return 0;
  z = std::fabs(z);
  // erfc(z / sqrt 2) with the argument carried in two parts: erfc(w + e) = erfc(w) - e 2/sqrt(pi) exp(-w^2).
  const double w = z * kSqrt1_2Hi;
  const double e = std::fma(z, kSqrt1_2Hi, -w) + z * kSqrt1_2Lo;
  return std::erfc(w) - e * (2 / std::sqrt(kPi)) * std::exp(-w * w);
}

double TDIST(double df, double t) {
  if (!(df > 0) || std::isnan(t)) return 0;
  if (t == 0) return 1;
  if (std::isinf(t)) return 0;
  if (std::isinf(df)) return zPDF(t);
  return tTwoTailed(df, t);
}

double zCritical(double alpha) {
  if (!(alpha > 0 && alpha < 2)) return 0;
  if (alpha == 1) return 0;
  // Start: Abramowitz and Stegun 26.2.23 for the upper tail alpha / 2 (error below 5e-4).
  const double q = alpha < 1 ? alpha / 2 : 1 - alpha / 2;
  const double w = std::sqrt(-2 * std::log(q));
  double z = w - (2.515517 + w * (0.802853 + w * 0.010328)) /
                     (1 + w * (1.432788 + w * (0.189269 + w * 0.001308)));
  // Newton on ln zPDF(z), whose slope is -2 phi(z) / P: a few steps reach full precision.
  const double lnAlpha = std::log(std::min(alpha, 2 - alpha));
  for (int it = 0; it < 50; ++it) {
    const double p = zPDF(z);
    const double g = std::log(p) - lnAlpha;
    const double slope = -2 * std::exp(-0.5 * z * z - kLnSqrt2Pi - std::log(p));
    const double next = z - g / slope;
    if (!std::isfinite(next)) break;
    if (std::fabs(next - z) <= 1e-15 * std::max(1.0, std::fabs(z))) return alpha < 1 ? next : -next;
    z = next;
  }
  return alpha < 1 ? z : -z;
}

double tCritical(double alpha, double df) {
  if (!(df > 0) || !(alpha > 0 && alpha < 1)) return 0;
  const double z = zCritical(alpha);
  if (std::isinf(df)) return z;
  const double lnAlpha = std::log(alpha);
  // Start: Cornish-Fisher expansion around the normal quantile, or the power-law tail
  // 2 df^(df/2) t^-df / (df B(df/2, 1/2)) for small df.
  double u;
  if (df >= 2) {
    const double z2 = z * z;
    u = std::log(z + z * (z2 + 1) / (4 * df) + z * ((5 * z2 + 16) * z2 + 3) / (96 * df * df));
  } else {
    u = (std::log(2 / df) - lnBeta(0.5 * df, 0.5) + 0.5 * df * std::log(df) - lnAlpha) / df;
    u = std::max(u, std::log(std::max(z, 0.5)));
  }
  // Newton on ln P(|T| > e^u), whose slope is -2 f(t) t / P; bisection keeps it inside a bracket.
  double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
  const double uMax = 709;  // e^709 is still finite
  for (int it = 0; it < 200; ++it) {
    if (u > uMax) {
      if (lo >= uMax) return std::numeric_limits<double>::infinity();
      u = std::isfinite(lo) ? 0.5 * (lo + uMax) : uMax;
    }
    const double t = std::exp(u);
    const double p = tTwoTailed(df, t);
    const double g = std::log(p) - lnAlpha;
    if (g > 0) lo = u; else hi = u;
    if (g == 0) return t;
    const double slope = -2 * std::exp(tLogDensity(df, t) - std::log(p)) * t;
    double next = u - g / slope;
    if (!(next > lo && next < hi) || !std::isfinite(next))
      next = (std::isfinite(lo) && std::isfinite(hi)) ? 0.5 * (lo + hi) : (g > 0 ? u + 1 : u - 1);
    if (std::fabs(next - u) <= 1e-16 * std::max(1.0, std::fabs(u))) return std::exp(next);
    if (std::isfinite(lo) && std::isfinite(hi) && hi - lo <= 4e-16 * std::max(1.0, std::fabs(u)))
      return std::exp(next);
    u = next;
  }
  return std::exp(u);
}

double tcv95(double df) { return tCritical(0.05, df); }

double Yates(double a, double b, double c, double d) {
  const double r1 = a + b, r2 = c + d, c1 = a + c, c2 = b + d;
  if (!(r1 > 0) || !(r2 > 0) || !(c1 > 0) || !(c2 > 0)) return 0;
  const double n = a + b + c + d;
  const double diff = std::max(0.0, std::fabs(a * d - b * c) - n / 2);
  const double v = n * diff * diff / (r1 * c1 * c2 * r2);
  return std::isfinite(v) ? v : 0;
}

double FisherPStep2(double a, double b, double c, double d) {
  const int64_t ia = wholeCount(a), ib = wholeCount(b), ic = wholeCount(c), id = wholeCount(d);
  if (ia < 0 || ib < 0 || ic < 0 || id < 0) return 0;
  const double r1 = double(ia + ib), r2 = double(ic + id), c1 = double(ia + ic);
  if (r1 + r2 == 0) return 1;
  return std::exp(logHypergeometric(double(ia), r1, r2, c1));
}

double FisherP2(double a, double b, double c, double d) {
  const int64_t ia = wholeCount(a), ib = wholeCount(b), ic = wholeCount(c), id = wholeCount(d);
  if (ia < 0 || ib < 0 || ic < 0 || id < 0) return 1;
  const int64_t r1 = ia + ib, r2 = ic + id, c1 = ia + ic, c2 = ib + id, n = r1 + r2;
  if (r1 == 0 || r2 == 0 || c1 == 0 || c2 == 0) return 1;
  // A candidate with first cell k is as extreme as the observed table when |k n - r1 c1| is at
  // least |a n - r1 c1|: k n - r1 c1 is its difference of the row proportions in column 1 times
  // r1 r2, here compared on exact integers.
  using i128 = __int128;
  const i128 center = i128(r1) * c1;
  const i128 d0 = ia * i128(n) - center >= 0 ? ia * i128(n) - center : center - ia * i128(n);
  if (d0 == 0) return 1;
  const int64_t lo = std::max<int64_t>(0, c1 - r2), hi = std::min(r1, c1);
  // Lower set: k n <= center - d0; upper set: k n >= center + d0.
  const i128 lowNum = center - d0, highNum = center + d0;
  const int64_t kl = lowNum < 0 ? lo - 1 : int64_t(lowNum / n);
  const int64_t ku = int64_t((highNum + n - 1) / n);
  const double dr1 = double(r1), dr2 = double(r2), dc1 = double(c1);
  const int64_t mode = int64_t(std::floor((dr1 + 1) * (dc1 + 1) / (double(n) + 2)));
  // Sum of probabilities from start outward (step -1 or +1), relative to the first term, in log space.
  const auto tail = [&](int64_t start, int step) {
    const double lfirst = logHypergeometric(double(start), dr1, dr2, dc1);
    double term = 1, sum = 0;
    int64_t k = start;
    for (int64_t i = 0;; ++i) {
      if (i % 256 == 0 && i > 0) term = std::exp(logHypergeometric(double(k), dr1, dr2, dc1) - lfirst);
      sum += term;
      const bool pastMode = step < 0 ? k <= mode : k >= mode;
      if (pastMode && term < 1e-17 * sum) break;
      const double j = double(k);
      if (step < 0) {
        if (k - 1 < lo) break;
        term *= j * (dr2 - dc1 + j) / ((dr1 - j + 1) * (dc1 - j + 1));
      } else {
        if (k + 1 > hi) break;
        term *= (dr1 - j) * (dc1 - j) / ((j + 1) * (dr2 - dc1 + j + 1));
      }
      k += step;
    }
    return std::exp(lfirst + std::log(sum));
  };
  double p = 0;
  if (kl >= lo) p += tail(kl, -1);
  if (ku <= hi) p += tail(ku, +1);
  return std::min(p, 1.0);
}

namespace {

// Distribution of 2U for the group of n1 cases, from the permutation distribution of the pooled
// sample with the given tie groups (ascending values); counts indexed by 2U.
std::vector<double> mannWhitneyCounts(int n1, int n2, const std::vector<int>& ties) {
  const int maxU2 = 2 * n1 * n2;
  std::vector<std::vector<double>> cur(n1 + 1, std::vector<double>(maxU2 + 1, 0.0));
  cur[0][0] = 1;
  int before = 0;
  for (const int t : ties) {
    std::vector<std::vector<double>> next(n1 + 1, std::vector<double>(maxU2 + 1, 0.0));
    // Binomial coefficients C(t, k).
    std::vector<double> choose(t + 1, 1.0);
    for (int k = 1; k <= t; ++k) choose[k] = choose[k - 1] * (t - k + 1) / k;
    for (int j = 0; j <= std::min(n1, before); ++j) {
      const int others = before - j;  // cases of the other group before this tie group
      if (others > n2) continue;
      for (int k = 0; k <= t && j + k <= n1; ++k) {
        if (others + (t - k) > n2) continue;
        const int add = 2 * k * others + k * (t - k);
        const double w = choose[k];
        const auto& src = cur[j];
        auto& dst = next[j + k];
        for (int u = 0; u + add <= maxU2; ++u)
          if (src[u] != 0) dst[u + add] += w * src[u];
      }
    }
    cur.swap(next);
    before += t;
  }
  return cur[n1];
}

}  // namespace

double MannWhitExact(double U, double n2, double n1, const std::vector<int>& tieSizes) {
  constexpr double kNone = 0.0005;
  if (!(n1 >= 1) || !(n2 >= n1) || n2 > MannWhitMaxSize || n1 != std::floor(n1) || n2 != std::floor(n2))
    return kNone;
  const int i1 = int(n1), i2 = int(n2);
  if (!(U >= 0) || U > n1 * n2 || 2 * U != std::floor(2 * U)) return kNone;
  int total = 0;
  for (const int t : tieSizes) {
    if (t < 1) return kNone;
    total += t;
  }
  if (total != i1 + i2) return kNone;
  const std::vector<double> counts = mannWhitneyCounts(i1, i2, tieSizes);
  const int u2 = int(2 * U);
  double all = 0, below = 0, above = 0;
  for (int k = 0; k < int(counts.size()); ++k) {
    all += counts[k];
    if (k <= u2) below += counts[k];
    if (k >= u2) above += counts[k];
  }
  if (below == 0 || above == 0) return kNone;  // a U the tie pattern cannot produce
  return std::min(1.0, 2 * std::min(below, above) / all);
}

double MannWhitExact(double U, double n2, double n1) {
  if (U != std::floor(U) || !(n1 >= 1) || !(n2 >= n1) || n2 > MannWhitMaxSize) return 0.0005;
  const int n = int(n1) + int(n2);
  return MannWhitExact(U, n2, n1, std::vector<int>(std::max(n, 0), 1));
}

double Binomial(double /*w*/, double x, double y, double /*z*/) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 1;
  if (x < -0.5 || y < -0.5) return 0.0001;
  const double kx = std::round(x), ky = std::round(y);
  if (kx == ky) return 1;
  const double n = kx + ky, m = std::min(kx, ky);
  // 2 P(X <= m) for X binomial(n, 1/2); P(X <= m) = I_1/2(n - m, m + 1).
  const double p = betaTails(n - m, m + 1, 0.5, 0.5, 0.5 * (n - 2 * m - 1)).lower;
  return std::min(1.0, 2 * p);
}

}  // namespace Distributions
