// Accepted solution of the subset-sum census problem in Kotlin: the count
// of subsets of every sum, by a dynamic program over the sums.
//
// ways[s] counts the subsets of the values read so far whose sum is s;
// adding a value v gives ways[s] += ways[s - v], with s walking downwards
// so that v counts once. Counts reach at most 2^20, so Long is ample.
//
// @EXPECTED@: AC
//
// Self-contained on purpose: a judge compiles this file alone.

fun main() {
    val n = readln().trim().toInt()
    val values = readln().trim().split(' ').map { it.toInt() }
    require(values.size == n) { "expected $n values" }
    val total = values.sum()

    val ways = LongArray(total + 1)
    ways[0] = 1 // The empty subset.
    for (v in values) {
        for (s in total downTo v) ways[s] += ways[s - v]
    }

    val best = ways.max()
    val out = StringBuilder()
    out.append(best).append('\n')
    out.append((0..total).filter { ways[it] == best }.joinToString(" "))
    out.append('\n')
    print(out)
}
