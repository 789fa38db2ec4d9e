// Fails to compile unless the judge's flags give the judge's language: C++23
// with GNU extensions for the format's checker (-std=gnu++23), and for
// DOMjudge, which passes no -std, the compiler's default standard, which
// has GNU extensions.

#if defined(__STRICT_ANSI__)
#error \
    "the flags ask for strict ISO C++; the judge compiles with GNU extensions"
#endif

#if defined(JUDGE_checker) && __cplusplus <= 202002L
#error \
    "the flags do not give C++23; the format's checker compiles with -std=gnu++23"
#endif

#if defined(JUDGE_domjudge) && defined(__GNUC__) && !defined(__clang__) && \
    __GNUC__ >= 11 && __cplusplus != 201703L
#error \
    "the flags change the standard; DOMjudge compiles with g++'s default, C++17"
#endif

int main() { return 0; }
