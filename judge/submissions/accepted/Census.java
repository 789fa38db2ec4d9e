// Accepted solution of the subset-sum census problem in Java: a dynamic
// program over the sums, as the reference solution, with fast input.
//
// ways[s] counts the subsets of the values read so far whose sum is s;
// adding a value v gives ways[s] += ways[s - v], walking s downwards so that
// v is used at most once. Counts reach at most 2^20, so long is ample.
//
// @EXPECTED@: AC
//
// Self-contained on purpose: a judge compiles this file alone.

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.util.StringTokenizer;

public class Census {
  public static void main(String[] args) throws IOException {
    BufferedReader in = new BufferedReader(new InputStreamReader(System.in));
    int n = Integer.parseInt(in.readLine().trim());
    StringTokenizer tokens = new StringTokenizer(in.readLine());
    int[] values = new int[n];
    int total = 0;
    for (int i = 0; i < n; i++) {
      values[i] = Integer.parseInt(tokens.nextToken());
      total += values[i];
    }

    long[] ways = new long[total + 1];
    ways[0] = 1;  // The empty subset.
    for (int v : values) {
      for (int s = total; s >= v; s--) {
        ways[s] += ways[s - v];
      }
    }

    long best = 0;
    for (long w : ways) {
      best = Math.max(best, w);
    }
    StringBuilder out = new StringBuilder();
    out.append(best).append('\n');
    String separator = "";
    for (int s = 0; s <= total; s++) {
      if (ways[s] == best) {
        out.append(separator).append(s);
        separator = " ";
      }
    }
    out.append('\n');
    System.out.print(out);
  }
}
