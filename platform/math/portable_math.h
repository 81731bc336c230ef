#pragma once
// Transcendental functions that give the same bits on every compiler, CPU and C library, for
// results that reach shared state (the battle's frames, the content formulas, the eases). The
// standard library's versions pick code paths at run time (FMA or not) and differ between x86-64
// and arm64 by an ulp now and then; these are range reduction plus a fixed polynomial, built
// with -ffp-contract=off, from the four IEEE operations, sqrt and integer arithmetic only.
// Accuracy: within a few ulp of the true value for every double argument (measured against the
// C library in portable_math_test.cpp). Special values follow C99 Annex F; every NaN they return
// is the canonical quiet NaN. Float callers round the double result once (Mathf).

namespace Platform::Math::Portable {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);

}  // namespace Platform::Math::Portable
