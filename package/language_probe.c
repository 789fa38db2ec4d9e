/* Fails to compile unless a judge's C flags give the judge's language, as
 * judges.json states it: JUDGE_LEAST <= __STDC_VERSION__ <= JUDGE_MOST,
 * and GNU extensions when JUDGE_GNU is 1. */

#if !defined(JUDGE_LEAST) || !defined(JUDGE_MOST) || !defined(JUDGE_GNU)
#error "the judge's language is not given: -DJUDGE_LEAST, _MOST and _GNU"
#endif

#if __STDC_VERSION__ < JUDGE_LEAST || __STDC_VERSION__ > JUDGE_MOST
#error "the flags give another C standard than the judge's"
#endif

#if defined(__STRICT_ANSI__) == JUDGE_GNU
#error "the flags give GNU extensions where the judge has none, or none where it has them"
#endif

int main(void) { return 0; }
