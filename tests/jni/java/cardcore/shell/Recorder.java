package cardcore.shell;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the library asked of the fake shell: every static call as its method name and its
 * arguments, in order; and the results (or exceptions) a test has chosen for them.
 */
public final class Recorder {
    private static final List<String[]> calls = new ArrayList<>();
    private static final Map<String, String> strings = new HashMap<>();
    private static final Map<String, Integer> ints = new HashMap<>();
    private static final Map<String, String[]> arrays = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();

    private Recorder() {}

    /** Records one call; throws when the test asked this method to fail. */
    public static synchronized void record(String method, String... args) {
        String[] call = new String[args.length + 1];
        call[0] = method;
        System.arraycopy(args, 0, call, 1, args.length);
        calls.add(call);
        if (throwing.contains(method)) {
            throw new IllegalStateException("shell failure in " + method);
        }
    }

    public static synchronized int count() {
        return calls.size();
    }

    /** Call i: its method name, then its arguments. */
    public static synchronized String[] call(int i) {
        return calls.get(i).clone();
    }

    /** The Unicode code points of argument j of call i, as upper-case hex separated by spaces. */
    public static synchronized String argCodePoints(int i, int j) {
        return codePoints(calls.get(i)[j + 1]);
    }

    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(c).toUpperCase());
        });
        return out.toString();
    }

    /** A string made of the given code points. */
    public static String fromCodePoints(int[] codePoints) {
        return new String(codePoints, 0, codePoints.length);
    }

    public static synchronized void clear() {
        calls.clear();
        strings.clear();
        ints.clear();
        arrays.clear();
        throwing.clear();
    }

    public static synchronized void setString(String method, String value) {
        strings.put(method, value);
    }

    public static synchronized void setInt(String method, int value) {
        ints.put(method, value);
    }

    public static synchronized void setArray(String method, String[] value) {
        arrays.put(method, value);
    }

    public static synchronized void throwFrom(String method) {
        throwing.add(method);
    }

    static synchronized String stringResult(String method) {
        return strings.get(method);
    }

    static synchronized int intResult(String method) {
        Integer value = ints.get(method);
        return value == null ? 0 : value;
    }

    static synchronized String[] arrayResult(String method) {
        return arrays.get(method);
    }
}
