// Accepted solution of the subset-sum census problem: the sums of all 2^n
// subsets in an int[1 << n], sorted, and counted run by run.
//
// A sort of 2^20 ints on top of the brute force: the slowest natural Java
// approach we measured, which the time limit must leave room for.
//
// Self-contained on purpose: a judge compiles this file alone.

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Scanner;

public class SortedSums {
  public static void main(String[] args) {
    Scanner sc = new Scanner(System.in);
    int n = sc.nextInt();
    int[] a = new int[n];
    for (int i = 0; i < n; i++) {
      a[i] = sc.nextInt();
    }
    int[] sums = new int[1 << n];
    for (int mask = 0; mask < (1 << n); mask++) {
      int s = 0;
      for (int i = 0; i < n; i++) {
        if (((mask >> i) & 1) == 1) {
          s += a[i];
        }
      }
      sums[mask] = s;
    }
    Arrays.sort(sums);
    int best = 0;
    List<Integer> res = new ArrayList<>();
    for (int i = 0; i < sums.length;) {
      int j = i;
      while (j < sums.length && sums[j] == sums[i]) {
        j++;
      }
      int c = j - i;
      if (c > best) {
        best = c;
        res.clear();
      }
      if (c == best) {
        res.add(sums[i]);
      }
      i = j;
    }
    StringBuilder sb = new StringBuilder();
    sb.append(best).append('\n');
    for (int s : res) {
      sb.append(s).append(' ');
    }
    System.out.println(sb.toString().trim());
  }
}
