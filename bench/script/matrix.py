import time
def product(n):
    a = [[(i + j) % 7 + 0.5 for j in range(n)] for i in range(n)]
    b = [[(i * j) % 5 - 1.5 for j in range(n)] for i in range(n)]
    c = [[0.0] * n for _ in range(n)]
    for i in range(n):
        ai, ci = a[i], c[i]
        for j in range(n):
            s = 0.0
            for k in range(n):
                s = s + ai[k] * b[k][j]
            ci[j] = s
    return c
t = time.process_time()
product(300)
print(time.process_time() - t)
