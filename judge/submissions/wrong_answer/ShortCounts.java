// Wrong: counts the subsets of each sum in a short[], which wraps past 32767.
//
// A dynamic program over the sums, right in every other way: to save
// memory, the counts are kept in Java's signed 16-bit short, so a count from
// 32768 on wraps to a negative number and the largest count is lost. Counts
// up to 65535 would fit an unsigned 16-bit type, which is why the data have
// counts between the two.
//
// @EXPECTED@: WA where best > 32767
//
// Self-contained on purpose: a judge compiles this file alone.

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.util.StringTokenizer;

public class ShortCounts {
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

    short[] ways = new short[total + 1];
    ways[0] = 1;
    for (int v : values) {
      for (int s = total; s >= v; s--) {
        ways[s] += ways[s - v];
      }
    }

    short best = 0;
    for (short w : ways) {
      best = (short) Math.max(best, w);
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
